#include "plugins/creditinfo-common/CreditFormParts.h"

#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtGlobal>

QLabel* CreditFormParts::label(QWidget* parent, char const* name)
{
  return named(new QLabel(parent), name);
}

QLineEdit* CreditFormParts::lineEdit(QWidget* parent, char const* name, int maxLength)
{
  return limited(named(new QLineEdit(parent), name), maxLength);
}

QLineEdit* CreditFormParts::limited(QLineEdit* edit, int maxLength)
{
  if (maxLength > 0)
    edit->setMaxLength(maxLength);
  return edit;
}

QPushButton* CreditFormParts::button(QWidget* parent, char const* name, char const* image)
{
  QPushButton* made = named(new QPushButton(parent), name);
  if (image)
    made->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(image))));
  return made;
}

QGroupBox* CreditFormParts::groupBox(QWidget* parent, char const* name)
{
  return named(new QGroupBox(parent), name);
}

QtDateEdit* CreditFormParts::dateEdit(QWidget* parent, char const* name)
{
  return new QtDateEdit(parent, name, QDate::currentDate());
}

QVBoxLayout* CreditFormParts::splitterColumn(QSplitter* splitter, char const* name, char const* layoutName,
                                             QWidget*& column)
{
  column = named(new QWidget(splitter), name);
  auto* layout = new QVBoxLayout(column);
  layout->setObjectName(QString::fromLatin1(layoutName));
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return layout;
}

QVBoxLayout* CreditFormParts::groupLayout(QGroupBox* box)
{
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  layout->setAlignment(Qt::AlignTop);
  return layout;
}

QHBoxLayout* CreditFormParts::row(char const* name, QBoxLayout* into)
{
  auto* layout = new QHBoxLayout;
  layout->setObjectName(QString::fromLatin1(name));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  if (into)
    into->addLayout(layout);
  return layout;
}

QHBoxLayout* CreditFormParts::labelledRow(char const* name, QBoxLayout* into, QLabel* label, QWidget* field)
{
  QHBoxLayout* layout = row(name, into);
  layout->addWidget(label);
  layout->addWidget(field);
  return layout;
}

void CreditFormParts::warnNotImplemented(char const* slot)
{
  qWarning("%s: Not implemented yet", slot);
}

void CreditFormParts::setCurrentText(QComboBox* box, QString const& text)
{
  int const found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0)
    box->setCurrentIndex(found);
  else if (box->isEditable())
    box->setEditText(text);
  else if (box->count() > 0)
    box->setItemText(box->currentIndex(), text);
}
