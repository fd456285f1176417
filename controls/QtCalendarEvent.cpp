#include "controls/QtCalendarEvent.h"
#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

QtCalendarEvent::QtCalendarEvent(QWidget* parent, long id, bool folder)
  : QFrame(parent)
  , m_id(id)
  , m_label(nullptr)
  , m_folder(folder)
{
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_label = new QLabel(this);
  QFont font = m_label->font();
  font.setUnderline(true);
  font.setFamily(QStringLiteral("Lucida Console"));
  font.setPointSize(8);
  font.setWeight(QFont::Light);
  font.setStyleStrategy(QFont::PreferAntialias);
  m_label->setFont(font);
  m_label->setMouseTracking(true);
  // A view shows thousands of labels: one without the folder's picture fills the frame by itself
  // (resizeEvent), without a layout of its own to make and activate.
  if (folder)
  {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    auto* icon = new QLabel(this);
    icon->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
    layout->addWidget(icon);
  }
  setAutoFillBackground(true);
}

QtCalendarEvent::~QtCalendarEvent() = default;

void QtCalendarEvent::setText(char const* text)
{
  OutsideText::Show(m_label, QString::fromUtf8(text ? text : ""));
}

QSize QtCalendarEvent::sizeHint() const
{
  return layout() ? QFrame::sizeHint() : framed(m_label->sizeHint().expandedTo(m_label->minimumSizeHint()));
}

QSize QtCalendarEvent::minimumSizeHint() const
{
  return layout() ? QFrame::minimumSizeHint() : framed(m_label->minimumSizeHint());
}

QSize QtCalendarEvent::framed(QSize const& label) const
{
  int const border = 2 * (frameWidth() + kMargin);
  return label + QSize(border, border);
}

bool QtCalendarEvent::event(QEvent* event)
{
  // The label's text changed its size: the view that holds the frame asks for the frame's again.
  if (event->type() == QEvent::LayoutRequest && !layout())
    updateGeometry();
  return QFrame::event(event);
}

void QtCalendarEvent::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  if (!layout())
    m_label->setGeometry(contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin));
}

QString QtCalendarEvent::text() const
{
  return m_label->text();
}

void QtCalendarEvent::setColours(QColor const& text, QColor const& back)
{
  // Set once on the frame, the colours reach the label, which has no palette of its own.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, text);
  colours.setColor(QPalette::Window, back);
  setPalette(colours);
  m_label->setAutoFillBackground(true);
}

void QtCalendarEvent::mousePressEvent(QMouseEvent* event)
{
  event->accept();
}
