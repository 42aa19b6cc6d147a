// The small widgets the window is made of: keys drawn as labels, the tape
// lines, ruled lines, the caption bar and the client area with its
// persistent background picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace shell {

// A key: a transparent caption label over its picture. Click is a left
// press and release on the key. The pressed-key pictures watch the label's
// mouse events themselves (appearance::KeyPressFilter).
class KeyLabel : public QLabel {
    Q_OBJECT
  public:
    explicit KeyLabel(QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override; // key_caption.cpp

  private:
    bool leftDown_ = false;
};

// A tape line or the current line: reports the pointer's x in pixels from
// its left edge, presses, releases and double-clicks.
class TapeLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TapeLabel(QWidget* parent);

  signals:
    void moved(double x); // not rounded: a cell may end inside a pixel
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void doubleClicked(Qt::MouseButton button);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A ruled line: a strip filled with one colour.
class RuledLine : public QWidget {
    Q_OBJECT
  public:
    explicit RuledLine(QWidget* parent);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

// The client area: paints the persistent background picture and reports
// presses and moves on its own surface (not on a control). The picture is
// made when it is first asked for; until then the surface paints what it
// would hold, the fill colour and the frame, without its memory.
class ClientArea : public QWidget {
    Q_OBJECT
  public:
    explicit ClientArea(QWidget* parent);
    QImage& background();
    // Keeps what is drawn; new room is filled with the fill colour.
    void resizeBackground(const QSize& size, const QColor& fill);
    // Draws the frame on the picture.
    void drawFrame(const QRegion& frame, const QColor& colour);

  signals:
    void surfacePressed(Qt::MouseButton button);
    void surfaceMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QImage background_;
    QSize size_;
    QColor fill_;
    QRegion frame_; // drawn on the picture once it is made
    QColor frameColour_;
};

// The window's own caption bar: its title and a close box; a press on it
// starts the window's move.
class CaptionBar : public QWidget {
    Q_OBJECT
  public:
    CaptionBar(const QString& title, QWidget* parent);

  signals:
    void closeClicked();
    void pressed();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace shell
