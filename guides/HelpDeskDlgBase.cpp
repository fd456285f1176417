#include "guides/HelpDeskDlgBase.h"

#include "guides/StepFrame.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

namespace
{
QHBoxLayout* helpDeskRow(QVBoxLayout* parent, char const* name)
{
  auto* const row = new QHBoxLayout();
  row->setObjectName(QString::fromLatin1(name));
  row->setSpacing(6);
  parent->addLayout(row);
  return row;
}

QSpacerItem* expanding(int width = 20)
{
  return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

HelpDeskDlgBase::HelpDeskDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl) : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("HelpDeskDlgBase"));
  setModal(modal);
  auto* const layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("HelpDeskDlgBaseLayout"));
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);

  groupBox1 = new QGroupBox(this);
  groupBox1->setObjectName(QStringLiteral("groupBox1"));
  groupBox1->setMaximumHeight(110);
  QPalette header = groupBox1->palette();
  header.setColor(QPalette::Window, StepFrame::HeaderColor());
  header.setColor(QPalette::Button, StepFrame::HeaderColor());
  groupBox1->setPalette(header);
  groupBox1->setAutoFillBackground(true);
  auto* const band = new QHBoxLayout(groupBox1);
  band->setSpacing(6);
  band->setContentsMargins(11, 11, 11, 11);
  mStep1image = new QLabel(groupBox1);
  mStep1image->setObjectName(QStringLiteral("mStep1image"));
  mStep1image->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("help48.png")));
  band->addWidget(mStep1image);
  mStep1text = new QPushButton(groupBox1);
  mStep1text->setObjectName(QStringLiteral("mStep1text"));
  mStep1text->setFlat(true);
  mStep1text->setMaximumHeight(32);
  QPalette title = mStep1text->palette();
  title.setColor(QPalette::ButtonText, Qt::white);
  mStep1text->setPalette(title);
  QFont font = mStep1text->font();
  font.setPointSize(20);
  font.setWeight(QFont::Bold);
  mStep1text->setFont(font);
  mStep1text->setCursor(Qt::PointingHandCursor);
  mStep1text->setFocusPolicy(Qt::NoFocus);
  band->addWidget(mStep1text);
  for (QLabel** arrow : {&mStep1arrow, &mStep2arrow}) {
    *arrow = new QLabel(groupBox1);
    (*arrow)->setObjectName(arrow == &mStep1arrow ? QStringLiteral("mStep1arrow") : QStringLiteral("mStep2arrow"));
    (*arrow)->setMinimumSize(32, 32);
    band->addWidget(*arrow);
  }
  band->addItem(expanding(121));
  layout->addWidget(groupBox1);

  QHBoxLayout* const forRow = helpDeskRow(layout, "layout15");
  textLabel1 = new QLabel(this);
  textLabel1->setObjectName(QStringLiteral("textLabel1"));
  forRow->addWidget(textLabel1);
  mResource = new QLineEdit(this);
  mResource->setObjectName(QStringLiteral("mResource"));
  mResource->setMinimumWidth(200);
  QPalette resource = mResource->palette();
  resource.setColor(QPalette::Base, QColor(255, 255, 127));
  mResource->setPalette(resource);
  mResource->setFocusPolicy(Qt::TabFocus);
  mResource->setReadOnly(true);
  forRow->addWidget(mResource);
  mResourceSelectButton = new QPushButton(this);
  mResourceSelectButton->setObjectName(QStringLiteral("mResourceSelectButton"));
  mResourceSelectButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
  forRow->addWidget(mResourceSelectButton);
  forRow->addItem(expanding());

  QHBoxLayout* const kindRow = helpDeskRow(layout, "layout16");
  textLabel3 = new QLabel(this);
  textLabel3->setObjectName(QStringLiteral("textLabel3"));
  kindRow->addWidget(textLabel3);
  mCategory = new QComboBox(this);
  mCategory->setObjectName(QStringLiteral("mCategory"));
  mCategory->setEditable(false);
  kindRow->addWidget(mCategory);
  kindRow->addItem(expanding());

  QHBoxLayout* const descriptionRow = helpDeskRow(layout, "layout17");
  textLabel2 = new QLabel(this);
  textLabel2->setObjectName(QStringLiteral("textLabel2"));
  descriptionRow->addWidget(textLabel2);
  descriptionRow->addItem(expanding());
  mDescription = new QTextEdit(this);
  mDescription->setObjectName(QStringLiteral("mDescription"));
  mDescription->setAcceptRichText(false);
  layout->addWidget(mDescription);

  QHBoxLayout* const buttonRow = helpDeskRow(layout, "layout18");
  buttonRow->addItem(expanding());
  mRequestHelpButton = new QPushButton(this);
  mRequestHelpButton->setObjectName(QStringLiteral("mRequestHelpButton"));
  mRequestHelpButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")));
  buttonRow->addWidget(mRequestHelpButton);
  mCancelButton = new QPushButton(this);
  mCancelButton->setObjectName(QStringLiteral("mCancelButton"));
  mCancelButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("cancel.png")));
  buttonRow->addWidget(mCancelButton);

  languageChange();
  resize(QSize(464, 362).expandedTo(minimumSizeHint()));
  connect(mRequestHelpButton, &QPushButton::clicked, this, &HelpDeskDlgBase::requestHelpButtonClicked);
  connect(mResourceSelectButton, &QPushButton::clicked, this, &HelpDeskDlgBase::resourceSelectButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &HelpDeskDlgBase::cancelButtonClicked);
}

HelpDeskDlgBase::~HelpDeskDlgBase() = default;

void HelpDeskDlgBase::languageChange()
{
  setWindowTitle(tr("Help Desk"));
  mStep1text->setText(tr("Help Desk"));
  textLabel1->setText(tr("For:"));
  mResourceSelectButton->setText(tr("Change resource who needs help"));
  textLabel3->setText(tr("What kind of problem?"));
  mCategory->clear();
  mCategory->addItems({tr("Hardware"), tr("Software"), tr("Network"), tr("Internet Connection"), tr("Other")});
  textLabel2->setText(tr("Description of problem:"));
  mRequestHelpButton->setText(tr("Request Help"));
  mCancelButton->setText(tr("Cancel"));
}

void HelpDeskDlgBase::requestHelpButtonClicked() {}

void HelpDeskDlgBase::resourceSelectButtonClicked() {}

void HelpDeskDlgBase::cancelButtonClicked() {}
