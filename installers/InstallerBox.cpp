#include "installers/InstallerBox.h"

#include "platform/modal/ModalQuestion.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

namespace
{
QMessageBox::StandardButton ask(std::string const& caption, std::string const& text, QMessageBox::Icon icon,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
  bool const seen = qobject_cast<QApplication*>(QCoreApplication::instance()) &&
                    QGuiApplication::platformName() != QLatin1String("offscreen") &&
                    QGuiApplication::platformName() != QLatin1String("minimal");
  if (!seen)
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  ModalQuestion question;
  question.icon = icon;
  question.caption = QString::fromStdString(caption);
  question.text = QString::fromStdString(text);
  question.buttons = buttons;
  question.defaultButton = defaultButton;
  return ModalQuestion::Ask(question).button;
}
} // namespace

void InstallerBox::Tell(std::string const& caption, std::string const& text)
{
  ask(caption, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
}

bool InstallerBox::AskYesNo(std::string const& caption, std::string const& text)
{
  return ask(caption, text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}
