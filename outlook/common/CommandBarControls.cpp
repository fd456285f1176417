#include "outlook/common/CommandBarControls.h"

#include "controls/QtMIMEfactory.h"
#include "outlook/common/QtClipboardSaver.h"
#include "platform/activex/AxObject.h"
#include "platform/modal/ModalQuestion.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace CommandBarControls {

namespace {

char const* const kItem = "Item(const QVariant&)";

// The wrapper's sub-object detached from it, so that it can be deleted (or kept) on its own.
std::unique_ptr<AxObject> takeSub(AxObject* from, char const* name, QVariant const& value = QVariant())
{
  if (!from)
    return nullptr;
  AxObject* const sub = value.isValid() ? from->querySubObject(name, value) : from->querySubObject(name);
  from->removeChild(sub);
  return std::unique_ptr<AxObject>(sub);
}

} // namespace

AxObject* AddButtonToBar(AxObject* window, QString const& barName, QString const& caption, QString const& tooltip,
                         QString const& image, bool replace)
{
  std::unique_ptr<AxObject> const bars = takeSub(window, "CommandBars");
  if (!bars)
    return nullptr;
  std::unique_ptr<AxObject> const bar = takeSub(bars.get(), kItem, barName);
  return AddControl(bar.get(), barName, bars.get(), caption, tooltip, image, replace);
}

AxObject* AddMenuItem(AxObject* window, QString const& menuName, QString const& caption, QString const& tooltip,
                      QString const& image, bool replace)
{
  std::unique_ptr<AxObject> const bars = takeSub(window, "CommandBars");
  std::unique_ptr<AxObject> const menuBar = takeSub(bars.get(), "ActiveMenuBar");
  if (!menuBar)
    return nullptr;
  std::unique_ptr<AxObject> const controls = takeSub(menuBar.get(), "Controls");
  std::unique_ptr<AxObject> const popup = takeSub(controls.get(), kItem, menuName);
  return AddControl(popup.get(), menuName, controls.get(), caption, tooltip, image, replace);
}

AxObject* AddControl(AxObject* parent, QString const& name, AxObject* owner, QString const& caption,
                     QString const& tooltip, QString const& image, bool replace)
{
  std::unique_ptr<AxObject> made;
  if (parent) {
    std::unique_ptr<AxObject> found(FindControl(caption, parent, true));
    if (found && !replace)
      return found.release();
    if (found)
      found->dynamicCall("Delete()");
  } else {
    if (owner)
      made.reset(owner->querySubObject("Add(const QVariant&, const QVariant&, const QVariant&, const QVariant&)",
                                       name, kBarPositionTop, 0, 0));
    if (!made) {
      ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Error"),
                         QStringLiteral("Cannot add command bar: ") + name);
      return nullptr;
    }
    owner->removeChild(made.get());
    made->setProperty("Enabled", 1);
    made->setProperty("Visible", 1);
    parent = made.get();
  }
  std::unique_ptr<AxObject> const controls = takeSub(parent, "Controls");
  if (!controls)
    return nullptr;
  int const count = controls->property("Count").toInt();
  AxObject* const control =
    controls->querySubObject("Add(const QVariant&, const QVariant& , const QVariant&, const QVariant&, const QVariant&)",
                             kControlButton, kCustomControlId, 1, count + 1, 0);
  if (!control)
    return nullptr;
  controls->removeChild(control);
  SetButtonFace(control, caption, tooltip, image);
  if (count > 0)
    control->setProperty("BeginGroup", 1);
  return control;
}

AxObject* FindControl(QString const& caption, AxObject* parent, bool detach)
{
  // Left undetached, the control lives as long as parent's "Controls", a child of parent.
  AxObject* const controls = parent ? parent->querySubObject("Controls") : nullptr;
  AxObject* const control = controls ? controls->querySubObject(kItem, caption) : nullptr;
  if (control && detach)
    controls->removeChild(control);
  return control;
}

AxObject* FindCommandBar(AxObject* window, QString const& barName)
{
  std::unique_ptr<AxObject> const bars = takeSub(window, "CommandBars");
  return takeSub(bars.get(), kItem, barName).release();
}

AxObject* FindToolsMenuControl(AxObject* window, QString const& caption)
{
  std::unique_ptr<AxObject> const bars = takeSub(window, "CommandBars");
  std::unique_ptr<AxObject> const menuBar = takeSub(bars.get(), "ActiveMenuBar");
  std::unique_ptr<AxObject> const controls = takeSub(menuBar.get(), "Controls");
  std::unique_ptr<AxObject> const popup = takeSub(controls.get(), kItem, QString::fromLatin1(kToolsMenuName));
  AxObject* const control = popup ? FindControl(caption, popup.get(), false) : nullptr;
  // The popup goes with this call; its control is the caller's.
  if (control)
    control->setParent(nullptr);
  return control;
}

void SetButtonFace(AxObject* button, QString const& caption, QString const& tooltip, QString const& image)
{
  if (!button)
    return;
  button->setProperty("Style", kStyleIconAndCaption);
  button->setProperty("Caption", caption);
  button->setProperty("TooltipText", tooltip);
  {
    // The saver makes the application object when the process has none, and ends it afterwards.
    QtClipboardSaver const saver(nullptr);
    QClipboard* const clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    button->dynamicCall("CopyFace()");
    QImage face = clipboard->image(QClipboard::Clipboard);
    QPixmap const picture = QtMIMEfactory::GetPixmap(image);
    if (!face.isNull() && !picture.isNull()) {
      face = face.convertToFormat(QImage::Format_ARGB32);
      QPainter painter(&face);
      painter.drawPixmap(0, 0, picture);
    }
    clipboard->setImage(face, QClipboard::Clipboard);
    button->dynamicCall("PasteFace()");
  }
  button->setProperty("Enabled", 1);
  button->setProperty("Visible", 1);
}

} // namespace CommandBarControls
