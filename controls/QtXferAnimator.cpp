#include "controls/QtXferAnimator.h"

#include "controls/QtMIMEfactory.h"

#include <QPainter>
#include <QTimerEvent>

QtXferAnimator::QtXferAnimator(QWidget* parent, char const* name)
  : QWidget(parent)
  , m_document(QtMIMEfactory::GetPixmap(QStringLiteral("document.png")))
  , m_pc(QtMIMEfactory::GetPixmap(QStringLiteral("pc.png")))
  , m_server(QtMIMEfactory::GetPixmap(QStringLiteral("server.png")))
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  // It paints every pixel through its own buffer: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_timer = startTimer(50);
}

QtXferAnimator::~QtXferAnimator() = default;

void QtXferAnimator::setDirection(bool toServer)
{
  m_step = toServer ? 3.0 : -3.0;
}

double QtXferAnimator::documentX() const
{
  return m_x;
}

double QtXferAnimator::documentY() const
{
  return m_y;
}

void QtXferAnimator::updateDocumentPosition()
{
  double const moved = m_x + m_step;
  m_x = moved;
  int const left = m_pc.width() / 2;
  int const right = width() - m_server.width() / 2;
  int const middle = (left + right) / 2;
  int const leftSpan = qMax(middle - left, 1);
  int const rightSpan = qMax(right - middle, 1);
  int const top = m_document.height() / 2;
  int const pcRise = qMax((height() - m_pc.height() / 2) - top, 1);
  int const serverRise = qMax((height() - m_server.height() / 2) - top, 1);
  if (m_x < left)
    m_x = right;
  if (m_x > right)
    m_x = left;
  // The height follows the position before the wrap.
  if (m_x < middle) {
    double const along = 1.0 - (moved - left) / leftSpan;
    m_y = along * along * pcRise + top;
  } else {
    double const along = (moved - middle) / rightSpan;
    m_y = along * along * serverRise + top;
  }
}

void QtXferAnimator::paintDocument(QPainter& painter)
{
  painter.drawPixmap(int(m_x - m_document.width() / 2), int(m_y - m_document.height() / 2), m_document);
}

void QtXferAnimator::paintPC(QPainter& painter)
{
  painter.drawPixmap(0, height() - m_pc.height(), m_pc);
}

void QtXferAnimator::paintServer(QPainter& painter)
{
  painter.drawPixmap(width() - m_server.width(), height() - m_server.height(), m_server);
}

bool QtXferAnimator::event(QEvent* event)
{
  return QWidget::event(event);
}

void QtXferAnimator::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_timer) {
    QWidget::timerEvent(event);
    return;
  }
  updateDocumentPosition();
  update();
}

void QtXferAnimator::paintEvent(QPaintEvent*)
{
  if (m_x == 0 || m_y == 0)
    updateDocumentPosition();
  if (m_buffer.size() != size())
    m_buffer = QPixmap(size());
  m_buffer.fill(palette().color(backgroundRole()));
  {
    QPainter buffer(&m_buffer);
    paintDocument(buffer);
    paintPC(buffer);
    paintServer(buffer);
  }
  QPainter(this).drawPixmap(0, 0, m_buffer);
}
