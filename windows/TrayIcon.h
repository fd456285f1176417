#pragma once
#include "utility/MeatRack.h"
#include "utility/XString.h"

#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>

#include <cstdint>
#include <optional>

class QTimer;

// One picture of a tray icon's animation: an icon, how long it stays, and an optional tool tip. The icon
// name is a file or Qt resource path (":/...") or else a name of the desktop's icon theme.
class TrayIconFrame
{
public:
  TrayIconFrame(char const* iconName, uint32_t durationMs, char const* toolTip);
  virtual ~TrayIconFrame();

  // A null icon when the name names no picture. Loaded at the first call and kept: the animation
  // shows the frame again at every turn.
  QIcon loadIcon() const;
  char const* getToolTip() const { return m_toolTip; }
  uint32_t getDuration() const { return m_duration; }
  bool hasIconName(char const* iconName) const;

private:
  XString m_iconName;
  uint32_t m_duration;
  XString m_toolTip;
  mutable std::optional<QIcon> m_icon;
};

// What the owner of a tray icon is told when the user clicks it: the icon's id and the kind of click.
class TrayIconEvent : public QEvent
{
public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(0x8000);

  TrayIconEvent(uint32_t iconId, QSystemTrayIcon::ActivationReason reason);
  ~TrayIconEvent() override;
  uint32_t iconId() const { return m_iconId; }
  QSystemTrayIcon::ActivationReason reason() const { return m_reason; }

private:
  uint32_t m_iconId;
  QSystemTrayIcon::ActivationReason m_reason;
};

// The program's icon in the desktop's system tray, animated through a loop of frames on a timer, each
// frame staying for its own time. Everything runs on the GUI thread.
class TrayIcon
{
public:
  // Called instead of telling an owner when the user clicks the icon.
  using ActivationHandler = void (*)(TrayIcon& icon, QSystemTrayIcon::ActivationReason reason);
  static constexpr uint32_t kNotInTray = 0xFFFFFFFF;

  // The owner receives a TrayIconEvent for each click; throws XException when there is no QApplication.
  explicit TrayIcon(QObject* owner = nullptr);
  explicit TrayIcon(ActivationHandler procedure);
  TrayIcon(TrayIcon const&) = delete;
  TrayIcon& operator=(TrayIcon const&) = delete;
  virtual ~TrayIcon();

  // toolTip may be null.
  void addFirstFrame(char const* iconName, uint32_t durationMs, char const* toolTip);
  void addNextFrame(char const* iconName, uint32_t durationMs, char const* toolTip);
  // Removes the first frame with that icon name; false when there is none.
  bool removeFrame(char const* iconName);
  void clearFrames();
  // Shows the icon with its first frame; throws XException without frames.
  void addToTray();
  void removeFromTray();
  // Shown from the next change of the icon on.
  void setToolTip(char const* text);
  // Shows the first frame now and the next one after its duration.
  void startAnimation();

  bool isInTray() const { return m_iconId != kNotInTray; }
  // The icon's id in the tray, kNotInTray while it is not there.
  uint32_t getIconId() const { return m_iconId; }
  // The desktop's icon as it stands, for those who show or test it.
  QSystemTrayIcon const& systemIcon() const { return *m_systemIcon; }

protected:
  // What one change of the tray shows.
  struct IconData
  {
    QIcon icon;
    QString toolTip;
  };

  // A tool tip that is not empty becomes the icon's tool tip for this and later frames; the data get the
  // icon and that tool tip cut to 63 characters.
  void initIconData(IconData& data, QIcon const& icon, char const* toolTip);
  void queueNextFrame();
  void showNextFrame();

private:
  void createManager();
  TrayIconFrame* frameAt(MeatIter const& position) const;
  void deleteFrames();

  QPointer<QObject> m_owner;
  ActivationHandler m_handler = nullptr;
  MeatRack m_frames;
  // Carries the timer and the system tray icon, and is the owner when none was given.
  QObject* m_manager = nullptr;
  QSystemTrayIcon* m_systemIcon = nullptr;
  QTimer* m_timer = nullptr;
  MeatIter m_position;
  XString m_toolTip;
  uint32_t m_iconId = kNotInTray;
};
