#pragma once
// ContactFieldsDlg: picks contact fields (by name) out of a map of names to descriptions; OK
// hands the chosen names on in the order of the rows.
#include "documents/contactdialogs/ContactFieldsDlgBase.h"

#include <QMap>
#include <QString>
#include <QStringList>

class ContactFieldsDlg : public ContactFieldsDlgBase
{
  Q_OBJECT

public:
  explicit ContactFieldsDlg(QMap<QString, QString>& fields, QWidget* parent = nullptr, char const* name = nullptr,
                            bool modal = false, unsigned int fl = 0);
  ~ContactFieldsDlg() override;

signals:
  void okButtonClicked(QStringList& names);

public slots:
  void onCancelButtonClicked() override;
  void onHelpButtonClicked() override;
  void onOKButtonClicked() override;
};
