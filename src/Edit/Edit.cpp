#include "Edit.h"

#include "DateEdit.h"
#include "FormStyle.h"
#include "Glyphs.h"
#include "ModalFrame.h"
#include "Screen.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QValidator>

TfmEdit *fmEdit = nullptr;

using namespace FormStyle;

namespace
{

// A text field holds one line: each line break that is pasted or typed
// becomes one space, the way the data file can keep it.
class SingleLine final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input[i] != u'\r' && input[i] != u'\n')
                continue;
            const bool crlf = input[i] == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n';
            input[i] = u' ';
            if (crlf) {
                input.remove(i + 1, 1);
                if (pos > i + 1)
                    --pos;
            }
        }
        return Acceptable;
    }
};

} // namespace

TfmEdit::TfmEdit(QWidget *parent) : QDialog(parent)
{
    fmEdit = this;
    setupUi(this);
    // No button on the caption: OK and Cancel are the ways out.
    ModalFrame::apply(this, ModalFrame::CloseBox::None);
    setFixedSize(540, 285);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(sansSerif());

    QPalette buttons = pal;
    buttons.setColor(QPalette::ButtonText, kLime);
    for (SpeedButton *b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton1, SpeedButton2}) {
        b->setFont(sansSerif(11, true));
        b->setPalette(buttons);
    }

    for (Label *l : {Label1, Label5, Label19, Label20})
        l->setFont(sansSerif(11, true, true));

    for (QLabel *image : {Image1, Image2, Image3, Image4}) {
        image->setPixmap(QPixmap::fromImage(Glyphs::cornerTransparent(image->pixmap().toImage())));
        image->resize(image->pixmap().size());
    }

    // Editors: bold lime on black.
    QPalette editors = pal;
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        editors.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        editors.setColor(role, kLime);
    for (QWidget *e : Notebook->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(e) || qobject_cast<QComboBox *>(e)) {
            e->setFont(sansSerif(11, true));
            e->setPalette(editors);
        }
        if (auto *line = qobject_cast<QLineEdit *>(e); line && !qobject_cast<DateEdit *>(e))
            line->setValidator(new SingleLine(line));
    }
    edDateAge->view()->setPalette(editors);
    edDateAge->view()->setFont(sansSerif(11, true));
    edDateAge->setCurrentIndex(-1);

    connect(SpeedButton1, &SpeedButton::clicked, this, &TfmEdit::SpeedButton1Click);
    connect(SpeedButton2, &SpeedButton::clicked, this, &TfmEdit::SpeedButton2Click);
    for (SpeedButton *b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        connect(b, &SpeedButton::clicked, this, [this, b] { SpeedButton3Click(b); });

    FormCreate();

    Screen::centre(this);
}

TfmEdit::~TfmEdit()
{
    // A later editor may have taken over the pointer, and then it must stay.
    if (fmEdit == this)
        fmEdit = nullptr;
}

void TfmEdit::FormCreate()
{
    Notebook->setPageIndex(0);
}

void TfmEdit::SpeedButton1Click()
{
    // Set before close(), so the value is in place when the modal call returns to the caller.
    Tag = 1;
    close();
}

void TfmEdit::SpeedButton2Click()
{
    Tag = 0;
    close();
}

void TfmEdit::SpeedButton3Click(SpeedButton *sender)
{
    // The button's tag is used directly as the page index, so the two must be kept in step.
    Notebook->setPageIndex(sender->tag());
}

void TfmEdit::keyPressEvent(QKeyEvent *e)
{
    // Neither Enter nor Escape closes the editor: OK and Cancel are its
    // only ways out.
    e->ignore();
}
