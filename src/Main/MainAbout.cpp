#include "Main.h"

// The about box.

void TfmMain::LMDMMButton4Click()
{
}
