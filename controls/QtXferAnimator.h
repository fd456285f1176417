#pragma once
#include <QPixmap>
#include <QWidget>

// The animation of the document transfer dialogs: a document flies in an arc between a PC (bottom left)
// and a server (bottom right), towards the server or towards the PC, 3 pixels every 50 milliseconds.
class QtXferAnimator : public QWidget
{
public:
  explicit QtXferAnimator(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtXferAnimator() override;

  // Towards the server (true) or towards the PC.
  void setDirection(bool toServer);

  // The document's centre in the widget.
  double documentX() const;
  double documentY() const;

  void paintDocument(QPainter& painter);
  void paintPC(QPainter& painter);
  void paintServer(QPainter& painter);
  // One step: the document moves along and rises or falls on its arc.
  void updateDocumentPosition();

protected:
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap m_document;
  QPixmap m_buffer;
  QPixmap m_pc;
  QPixmap m_server;
  double m_step = 3.0;
  double m_x = 0;
  double m_y = 0;
  int m_timer = 0;
};
