#pragma once
#include <QString>

class AxObject;

// The routines that find, make and decorate the add-in's controls on the command bars of Outlook's
// windows. Each returns the control's (or bar's) container, detached from the wrappers it came
// from so that it outlives them, or null; the caller owns it.
namespace CommandBarControls {

inline constexpr char const* kCommandBarName = "Vesk Command Bar";
inline constexpr char const* kDigitalFileCaption = "Digital File";
inline constexpr char const* kToolsMenuName = "&Tools";
inline constexpr char const* kFaceImageName = "Vesk.png";

// Office's values: button style "icon and caption", control type "button", the id of a custom
// control, a toolbar at the top.
inline constexpr int kStyleIconAndCaption = 3;
inline constexpr int kControlButton = 1;
inline constexpr int kCustomControlId = 1;
inline constexpr int kBarPositionTop = 1;

AxObject* AddButtonToBar(AxObject* window, QString const& barName, QString const& caption, QString const& tooltip,
                         QString const& image, bool replace);
AxObject* AddMenuItem(AxObject* window, QString const& menuName, QString const& caption, QString const& tooltip,
                      QString const& image, bool replace);
// The control of that caption on parent (made on owner, named name, when parent is null): an
// existing one is kept, or replaced by a new last one when asked.
AxObject* AddControl(AxObject* parent, QString const& name, AxObject* owner, QString const& caption,
                     QString const& tooltip, QString const& image, bool replace);
AxObject* FindControl(QString const& caption, AxObject* parent, bool detach);
AxObject* FindCommandBar(AxObject* window, QString const& barName);
AxObject* FindToolsMenuControl(AxObject* window, QString const& caption);
// Caption, tooltip, and the named image painted onto the button's own face, through the clipboard,
// which is given back as it was.
void SetButtonFace(AxObject* button, QString const& caption, QString const& tooltip, QString const& image);

} // namespace CommandBarControls
