#include "Main.h"

// Adding and editing records.

void TfmMain::BtnAddClick(ImageButton *sender)
{
    Q_UNUSED(sender);
}

void TfmMain::ListViewDblClick()
{
    if (selectedRecord())
        BtnAddClick(BtnEdit);
}
