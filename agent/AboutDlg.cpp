#include "agent/AboutDlg.h"

#include "session/MemberProfile.h"
#include "session/VeskserverComm.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "windows/FileVersion.h"

#include <QLabel>
#include <QPixmap>
#include <QRect>

AboutDlg::AboutDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : AboutDlgBase(parent, name, modal, flags)
{
  XString version;
  FileVersion fileVersion;
  fileVersion.getFileVersionInformation(FileFP::GetAppPath(), version, 0, ".");
  QString const versionText = QString::fromUtf8(static_cast<char const*>(version));
  mVersionLabel->setText(mVersionLabel->text().replace(QStringLiteral("#Version#"), versionText));
  QString const year = versionText.section(QLatin1Char('.'), 0, 0);
  mCopyrightLabel->setText(mCopyrightLabel->text().replace(QStringLiteral("#CopyrightYear#"), year));

  setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(static_cast<char const*>(SkillSet::MappName)));
  mVESKlabel->setText(QString::fromUtf8(static_cast<char const*>(SkillSet::MappNameAsHTML)));
  if (!SkillSet::MappLogoFile.isEmpty()) {
    QPixmap const logo(QString::fromUtf8(static_cast<char const*>(SkillSet::MappLogoFile)));
    // Centred where the form's picture was.
    QRect const place = mLogo->geometry();
    mLogo->setPixmap(logo);
    mLogo->setMinimumSize(logo.size());
    mLogo->setMaximumSize(logo.size());
    mLogo->setGeometry(QRect(QPoint(place.center().x() - logo.width() / 2, place.top()), logo.size()));
  }

  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  SmartData const none(uint32_t(0));
  SmartData const stored =
    MemberProfile::GetOption(db, member, nullptr, VeskserverComm::kServerVersion, &none);
  PTime serverVersion;
  serverVersion.setUTC(stored.getType() == SmartData::None ? 0 : int64_t(stored.getUint32()));
  XString const date = serverVersion.toString("%Y.%m.%d:%H.%M", PTime::kDefaultMaxDateStringLen);
  mServerVersion->setText(mServerVersion->text().replace(QStringLiteral("#ServerVersion#"), QString::fromUtf8(static_cast<char const*>(date))));
}

AboutDlg::~AboutDlg() = default;

void AboutDlg::mOKbuttonClicked()
{
  close();
}
