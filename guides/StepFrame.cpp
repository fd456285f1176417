#include "guides/StepFrame.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

namespace
{
void paintOnHeader(QWidget* widget, QPalette::ColorRole role = QPalette::Window)
{
  QPalette palette = widget->palette();
  palette.setColor(role, StepFrame::HeaderColor());
  palette.setColor(QPalette::Window, StepFrame::HeaderColor());
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QLabel* stepLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}
} // namespace

QPushButton* StepFrame::stepText(int step) const
{
  return step == 1 ? mStep1text : step == 2 ? mStep2text : step == 3 ? mStep3text : nullptr;
}

QLabel* StepFrame::stepImage(int step) const
{
  return step == 1 ? mStep1image : step == 2 ? mStep2image : step == 3 ? mStep3image : nullptr;
}

QLabel* StepFrame::stepArrow(int step) const
{
  return step == 1 ? mStep1arrow : step == 2 ? mStep2arrow : step == 3 ? mStep3arrow : nullptr;
}

void StepFrame::buildFrame(QDialog& dialog, char const* layoutName, QStringList const& pictures)
{
  auto* const dialogLayout = new QVBoxLayout(&dialog);
  dialogLayout->setObjectName(QString::fromLatin1(layoutName));
  dialogLayout->setContentsMargins(11, 11, 11, 11);
  dialogLayout->setSpacing(6);

  groupBox1 = new QGroupBox(&dialog);
  groupBox1->setObjectName(QStringLiteral("groupBox1"));
  groupBox1->setMaximumHeight(110);
  paintOnHeader(groupBox1);
  auto* const bandLayout = new QVBoxLayout(groupBox1);
  bandLayout->setSpacing(0);
  bandLayout->setContentsMargins(2, 2, 2, 2);
  bandLayout->setAlignment(Qt::AlignTop);
  auto* const bandRow = new QHBoxLayout();
  bandRow->setSpacing(6);
  bandLayout->addLayout(bandRow);
  auto* const stepColumn = new QVBoxLayout();
  stepColumn->setSpacing(0);
  bandRow->addLayout(stepColumn);

  for (int step = 1; step <= pictures.size(); ++step) {
    auto* const row = new QHBoxLayout();
    row->setSpacing(6);
    QByteArray const number = QByteArray::number(step);
    auto* const image = stepLabel(groupBox1, "mStep" + number + "image");
    image->setFixedSize(32, 32);
    paintOnHeader(image);
    image->setPixmap(QtMIMEfactory::GetPixmap(pictures[step - 1]));
    image->setAlignment(Qt::AlignCenter);
    auto* const text = new QPushButton(groupBox1);
    text->setObjectName(QString::fromLatin1("mStep" + number + "text"));
    text->setFlat(true);
    text->setMaximumHeight(32);
    QPalette palette = text->palette();
    palette.setColor(QPalette::ButtonText, StepTextColor());
    palette.setColor(QPalette::Button, HeaderColor());
    palette.setColor(QPalette::Window, HeaderColor());
    text->setPalette(palette);
    QFont font = text->font();
    font.setPointSize(14);
    text->setFont(font);
    text->setCursor(Qt::PointingHandCursor);
    text->setFocusPolicy(Qt::NoFocus);
    auto* const arrow = stepLabel(groupBox1, "mStep" + number + "arrow");
    arrow->setMinimumSize(32, 32);
    row->addWidget(image);
    row->addWidget(text);
    row->addWidget(arrow);
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    stepColumn->addLayout(row);
    (step == 1 ? mStep1image : step == 2 ? mStep2image : mStep3image) = image;
    (step == 1 ? mStep1text : step == 2 ? mStep2text : mStep3text) = text;
    (step == 1 ? mStep1arrow : step == 2 ? mStep2arrow : mStep3arrow) = arrow;
  }

  mStepDescription = new QTextEdit(groupBox1);
  mStepDescription->setObjectName(QStringLiteral("mStepDescription"));
  QPalette description = mStepDescription->palette();
  description.setColor(QPalette::Text, Qt::white);
  description.setColor(QPalette::Base, HeaderColor());
  mStepDescription->setPalette(description);
  mStepDescription->setFrameShape(QFrame::NoFrame);
  mStepDescription->setReadOnly(true);
  bandRow->addWidget(mStepDescription);
  dialogLayout->addWidget(groupBox1);

  groupBox3 = new QGroupBox(&dialog);
  groupBox3->setObjectName(QStringLiteral("groupBox3"));
  auto* const areaLayout = new QVBoxLayout(groupBox3);
  areaLayout->setSpacing(6);
  areaLayout->setContentsMargins(11, 11, 11, 11);
  mSettingsGroup = new QGroupBox(groupBox3);
  mSettingsGroup->setObjectName(QStringLiteral("mSettingsGroup"));
  areaLayout->addWidget(mSettingsGroup);
  dialogLayout->addWidget(groupBox3);

  auto* const buttons = new QHBoxLayout();
  buttons->setSpacing(6);
  buttons->addItem(new QSpacerItem(360, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto button = [&](char const* name, char const* picture) {
    auto* const made = new QPushButton(&dialog);
    made->setObjectName(QString::fromLatin1(name));
    made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
    made->setAutoDefault(false);
    buttons->addWidget(made);
    return made;
  };
  mBackButton = button("mBackButton", "back.png");
  mNextButton = button("mNextButton", "next.png");
  mCancelButton = button("mCancelButton", "cancel.png");
  dialogLayout->addLayout(buttons);
}

void StepFrame::setFrameTexts(QDialog& dialog, QString const& caption, QStringList const& stepTexts,
                              QString const& description, QString const& back, QString const& next,
                              QString const& cancel)
{
  dialog.setWindowTitle(caption);
  for (int step = 1; step <= stepTexts.size(); ++step)
    if (QPushButton* const text = stepText(step))
      text->setText(stepTexts[step - 1]);
  mStepDescription->setText(description);
  mBackButton->setText(back);
  mNextButton->setText(next);
  mCancelButton->setText(cancel);
}

void StepFrame::sizeFrame(QDialog& dialog)
{
  dialog.resize(QSize(780, 580).expandedTo(dialog.minimumSizeHint()));
}
