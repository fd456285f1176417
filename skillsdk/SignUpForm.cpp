#include "skillsdk/SignUpForm.h"

#include "platform/modal/ModalQuestion.h"
#include "platform/odb/console.h"
#include "utility/Stringer.h"
#include "windows/IniFile.h"

#include <QCoreApplication>
#include <QLineEdit>

QString SignUpForm::ReadSetupPhone(char const* path, int maxLength)
{
  IniFile settings;
  if (!settings.load(path)) {
    console::to_log("The set-up file %s cannot be read; no phone number is suggested\n", path);
    return {};
  }
  for (IniFile::Entry const& entry : settings.entries("VarsketCD"))
    if (QString::fromStdString(entry.key).compare(QStringLiteral("CustPhone"), Qt::CaseInsensitive) == 0)
      return QString::fromUtf8(entry.value.data(), qsizetype(entry.value.size())).left(maxLength);
  return {};
}

bool SignUpForm::ApplyPhoneRule(QLineEdit& field, QString& confirmed)
{
  QString stripped = field.text();
  stripped.remove(QLatin1Char(' ')).remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('-'));
  if (stripped.isEmpty() || field.text() == confirmed)
    return true;
  QByteArray const digits = stripped.toUtf8();
  if (digits.size() != 10 || !Stringer::IsInteger(digits.constData(), 1)) {
    confirmed = field.text();
    return false;
  }
  field.setText(stripped.left(3) + QLatin1Char('-') + stripped.mid(3, 3) + QLatin1Char('-') + stripped.mid(6));
  return true;
}

int SignUpForm::RefusalOf(std::string_view answer, int otherwise)
{
  if (answer.find("403 Entity Already Exists") != std::string_view::npos)
    return 1;
  if (answer.find("400 Invalid Member Name") != std::string_view::npos)
    return 9;
  return otherwise;
}

bool SignUpForm::AskForProxyInfo(QWidget* parent, QString const& caption, QString const& text)
{
  ModalQuestion ask;
  ask.parent = parent;
  ask.icon = QMessageBox::Information;
  ask.caption = caption;
  ask.text = text + QStringLiteral("\n\n") +
             QCoreApplication::translate("SignUpForm",
                                         "If your internet connection is protected by a firewall, you may need to "
                                         "provide Vesk with your proxy information. Would you like to do this now?");
  ask.buttons = QMessageBox::Yes | QMessageBox::No;
  ask.defaultButton = QMessageBox::Yes;
  return ModalQuestion::Ask(ask).button == QMessageBox::Yes;
}
