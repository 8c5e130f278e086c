#pragma once

#include <QWidget>

// A bevelled line along the top of its box: a groove when lowered, a ridge
// when raised.
class Bevel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool raised READ isRaised WRITE setRaised)
public:
    explicit Bevel(QWidget *parent = nullptr);

    bool isRaised() const { return m_raised; }
    void setRaised(bool raised);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_raised = false;
};
