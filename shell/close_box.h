// The caption bar's close box: a cross drawn in the caption's text colour,
// sharp at any scale, shown at rest; a light square under the pointer.
#pragma once

#include <QAbstractButton>

namespace shell {

class CloseBox : public QAbstractButton {
    Q_OBJECT
  public:
    explicit CloseBox(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace shell
