#include "windows/TrayIcon.h"

#include "utility/XException.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace
{

constexpr int kToolTipLimit = 63;

// Ids of icons in the tray, over the whole process.
uint32_t gNextIconId = 0;

} // namespace

TrayIconFrame::TrayIconFrame(char const* iconName, uint32_t durationMs, char const* toolTip)
  : m_iconName(iconName), m_duration(durationMs), m_toolTip(toolTip)
{
}

TrayIconFrame::~TrayIconFrame() = default;

QIcon TrayIconFrame::loadIcon() const
{
  if (!m_icon) {
    QString const name = QString::fromUtf8(m_iconName.getConst());
    m_icon = name.isEmpty() ? QIcon() : QFileInfo::exists(name) ? QIcon(name) : QIcon::fromTheme(name);
  }
  return *m_icon;
}

bool TrayIconFrame::hasIconName(char const* iconName) const
{
  return m_iconName == (iconName ? iconName : "");
}

TrayIconEvent::TrayIconEvent(uint32_t iconId, QSystemTrayIcon::ActivationReason reason)
  : QEvent(kType), m_iconId(iconId), m_reason(reason)
{
}

TrayIconEvent::~TrayIconEvent() = default;

TrayIcon::TrayIcon(QObject* owner)
  : m_owner(owner)
{
  createManager();
  if (!m_owner)
    m_owner = m_manager;
}

TrayIcon::TrayIcon(ActivationHandler procedure)
  : m_owner(nullptr), m_handler(procedure)
{
  createManager();
  m_owner = m_manager;
}

TrayIcon::~TrayIcon()
{
  // The system icon leaves the tray with the manager.
  delete m_manager;
  deleteFrames();
}

void TrayIcon::createManager()
{
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw XException("TrayIcon could not create its manager window.");
  m_manager = new QObject;
  m_systemIcon = new QSystemTrayIcon(m_manager);
  m_timer = new QTimer(m_manager);
  QObject::connect(m_timer, &QTimer::timeout, m_manager, [this] { showNextFrame(); });
  QObject::connect(m_systemIcon, &QSystemTrayIcon::activated, m_manager,
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (m_handler)
                       m_handler(*this, reason);
                     else if (m_owner)
                       QCoreApplication::postEvent(m_owner, new TrayIconEvent(m_iconId, reason));
                   });
}

TrayIconFrame* TrayIcon::frameAt(MeatIter const& position) const
{
  return static_cast<TrayIconFrame*>(m_frames.getAt(position));
}

void TrayIcon::deleteFrames()
{
  MeatIter at = m_frames.getFirstHook();
  while (!at.isNull())
    delete static_cast<TrayIconFrame*>(m_frames.getNext(at));
  m_frames.clear();
}

void TrayIcon::addFirstFrame(char const* iconName, uint32_t durationMs, char const* toolTip)
{
  m_frames.addFirst(new TrayIconFrame(iconName, durationMs, toolTip));
}

void TrayIcon::addNextFrame(char const* iconName, uint32_t durationMs, char const* toolTip)
{
  m_frames.addLast(new TrayIconFrame(iconName, durationMs, toolTip));
}

bool TrayIcon::removeFrame(char const* iconName)
{
  MeatIter at = m_frames.getFirstHook();
  while (!at.isNull() && !frameAt(at)->hasIconName(iconName))
    m_frames.getNext(at);
  if (at.isNull())
    return false;
  if (m_frames.getLength() == 1)
    m_position.nullify();
  else if (m_position == at)
    queueNextFrame();
  delete frameAt(at);
  m_frames.removeAt(at);
  return true;
}

void TrayIcon::clearFrames()
{
  m_timer->stop();
  m_position.nullify();
  deleteFrames();
}

void TrayIcon::initIconData(IconData& data, QIcon const& icon, char const* toolTip)
{
  if (toolTip && *toolTip)
    m_toolTip = toolTip;
  data.icon = icon;
  data.toolTip = QString::fromUtf8(m_toolTip.getConst()).left(kToolTipLimit);
}

void TrayIcon::addToTray()
{
  if (isInTray())
    return;
  if (m_frames.getLength() == 0)
    throw XException("Cannot add icon to system tray because no frames have been added to the icon.");
  TrayIconFrame* first = static_cast<TrayIconFrame*>(m_frames.getFirst());
  uint32_t id = gNextIconId++;
  IconData data;
  initIconData(data, first->loadIcon(), first->getToolTip());
  m_systemIcon->setIcon(data.icon);
  m_systemIcon->setToolTip(data.toolTip);
  // Qt keeps the icon and shows it whenever the desktop has a tray, so adding cannot be refused here.
  m_systemIcon->show();
  m_iconId = id;
  if (m_frames.getLength() >= 2)
    m_timer->start(static_cast<int>(first->getDuration()));
}

void TrayIcon::removeFromTray()
{
  if (!isInTray())
    return;
  m_systemIcon->hide();
  m_iconId = kNotInTray;
}

void TrayIcon::setToolTip(char const* text)
{
  m_toolTip = text;
}

void TrayIcon::startAnimation()
{
  m_position.nullify();
  queueNextFrame();
  showNextFrame();
}

void TrayIcon::queueNextFrame()
{
  if (!m_position.isNull())
    m_frames.getNext(m_position);
  if (m_position.isNull())
    m_position = m_frames.getFirstHook();
}

void TrayIcon::showNextFrame()
{
  if (TrayIconFrame* frame = m_position.isNull() ? nullptr : frameAt(m_position)) {
    IconData data;
    initIconData(data, frame->loadIcon(), frame->getToolTip());
    // Changing an icon that is not in the tray changes nothing, as a refused modification would.
    if (isInTray()) {
      m_systemIcon->setIcon(data.icon);
      m_systemIcon->setToolTip(data.toolTip);
    }
    if (m_frames.getLength() >= 2)
      m_timer->start(static_cast<int>(frame->getDuration()));
  }
  queueNextFrame();
}
