#include "controls/QtCalendarEvent.h"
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
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  m_label = new QLabel(this);
  QFont font = m_label->font();
  font.setUnderline(true);
  font.setFamily(QStringLiteral("Lucida Console"));
  font.setPointSize(8);
  font.setWeight(QFont::Light);
  font.setStyleStrategy(QFont::PreferAntialias);
  m_label->setFont(font);
  m_label->setMouseTracking(true);
  layout->addWidget(m_label);
  if (folder)
  {
    auto* icon = new QLabel(this);
    icon->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
    layout->addWidget(icon);
  }
  setAutoFillBackground(true);
}

QtCalendarEvent::~QtCalendarEvent() = default;

void QtCalendarEvent::setText(char const* text)
{
  m_label->setText(QString::fromUtf8(text ? text : ""));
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
