#include "controls/QtErrorEvent.h"

#include "platform/modal/ModalQuestion.h"

QtErrorEvent::QtErrorEvent(char const* text, int eventNumber, char const* title)
  : QEvent(QEvent::Type(eventNumber))
  , m_text(QString::fromUtf8(text))
  , m_title(QString::fromUtf8(title))
{
}

QtErrorEvent::QtErrorEvent(QtErrorEvent const& other) = default;
QtErrorEvent& QtErrorEvent::operator=(QtErrorEvent const& other) = default;
QtErrorEvent::~QtErrorEvent() = default;

QtErrorEvent* QtErrorEvent::clone() const
{
  return new QtErrorEvent(*this);
}

QString QtErrorEvent::getErrorMsg() const
{
  return m_text;
}

QString QtErrorEvent::getErrorTitle() const
{
  return m_title;
}

bool QtErrorEvent::showYourself() const
{
  QString const caption = m_title.isEmpty() ? QStringLiteral("Error") : m_title;
  ModalQuestion::Box(QMessageBox::Critical, nullptr, caption, m_text);
  return false;
}
