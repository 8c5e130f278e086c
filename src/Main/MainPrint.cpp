#include "Main.h"

// Printing the selected record.

void TfmMain::BtnPrintClick()
{
}
