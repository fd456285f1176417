#include "documents/contactdialogs/ContactFieldsDlg.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

ContactFieldsDlg::ContactFieldsDlg(QMap<QString, QString>& fields, QWidget* parent, char const* name, bool modal,
                                   unsigned int fl)
  : ContactFieldsDlgBase(parent, name, modal, Qt::WindowFlags(static_cast<int>(fl)))
{
  if (!name)
    setObjectName(QStringLiteral("ContactFieldsDlg"));
  Positioner::Restore(this);
  mFieldListView->clear();
  for (auto field = fields.constBegin(); field != fields.constEnd(); ++field) {
    auto* const row = new LegacyListViewItem(mFieldListView);
    row->setText(0, field.key());
    row->setText(1, field.value());
  }
}

ContactFieldsDlg::~ContactFieldsDlg()
{
  Positioner::Save(this);
}

void ContactFieldsDlg::onOKButtonClicked()
{
  QStringList names;
  for (LegacyListViewItem* row = mFieldListView->firstChild(); row; row = row->nextSibling()) {
    if (row->isSelected())
      names << row->text(0);
  }
  emit okButtonClicked(names);
  accept();
}

void ContactFieldsDlg::onCancelButtonClicked()
{
  reject();
}

void ContactFieldsDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "stickyLabels.html");
}
