#pragma once
// The forms browser: the composer's forms in their folders, with their sections, over OK, Cancel and
// Help. The browse cells' editor opens it from its "..." button.
#include <QDialog>

class LegacyListView;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class BrowseDlgBase : public QDialog
{
  Q_OBJECT

public:
  BrowseDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                Qt::WindowFlags fl = Qt::WindowFlags());
  ~BrowseDlgBase() override;

  LegacyListView* formsTreeListView;
  QPushButton* buttonOK;
  QPushButton* buttonCancel;
  QPushButton* buttonHelp;

public slots:
  // The browser carries no text: setText keeps nothing, text() is empty (not null).
  virtual void setText(QString const& txt);
  virtual QString text();

protected:
  QVBoxLayout* BrowseDlgBaseLayout;
  QHBoxLayout* Layout2;
  QSpacerItem* Layout2Spacer;

protected slots:
  // Sets every text and refills the tree with its sample forms.
  virtual void languageChange();
};
