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
  // A program file without a version record has neither build nor year to show.
  XString version;
  FileVersion fileVersion;
  bool const versionKnown = fileVersion.getFileVersionInformation(FileFP::GetAppPath(), version, 0, ".") == 1;
  QString const versionText =
    versionKnown ? QString::fromUtf8(static_cast<char const*>(version)).toHtmlEscaped() : QString();
  mVersionLabel->setText(
    mVersionLabel->text().replace(QStringLiteral("#Version#"), versionKnown ? versionText : kNotKnown));
  QString const year = versionText.section(QLatin1Char('.'), 0, 0);
  mCopyrightLabel->setText(mCopyrightLabel->text().replace(QStringLiteral("#CopyrightYear#"), year));

  setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(static_cast<char const*>(SkillSet::MappName)));
  mVESKlabel->setText(QString::fromUtf8(static_cast<char const*>(SkillSet::MappNameAsHTML)));
  fitWordmark();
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
  // Time 0 is no version: the member has not heard from the service yet.
  uint32_t const seconds = stored.getType() == SmartData::None ? 0 : stored.getUint32();
  QString shown = kNotKnown;
  if (seconds != 0) {
    PTime serverVersion;
    serverVersion.setUTC(int64_t(seconds));
    shown = QString::fromUtf8(
      static_cast<char const*>(serverVersion.toString("%Y.%m.%d:%H.%M", PTime::kDefaultMaxDateStringLen)));
  }
  mServerVersion->setText(mServerVersion->text().replace(QStringLiteral("#ServerVersion#"), shown));
}

QString const AboutDlg::kNotKnown = QStringLiteral("not known");

void AboutDlg::fitWordmark()
{
  // The name's large type may need more height than the form gives it; what lies below moves down by
  // as much, and the box grows with it.
  int const grow = mVESKlabel->sizeHint().height() - mVESKlabel->height();
  if (grow <= 0)
    return;
  int const below = mVESKlabel->geometry().bottom();
  for (QWidget* const child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != mVESKlabel && child->y() > below)
      child->move(child->x(), child->y() + grow);
  mVESKlabel->resize(mVESKlabel->width(), mVESKlabel->height() + grow);
  setFixedSize(width(), height() + grow);
}

AboutDlg::~AboutDlg() = default;

void AboutDlg::mOKbuttonClicked()
{
  close();
}
