#include "controls/QtConfirmBox.h"

#include "controls/OutsideText.h"
#include "platform/modal/ModalQuestion.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace
{
// A dialog border with a title and its menu, deleted when it closes.
Qt::WindowFlags const kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
} // namespace

QtConfirmBox::QtConfirmBox(QWidget* parent, char const* name, QString const& text, QString const& yes,
                           QString const& yesToAll, QString const& no, QString const& noToAll, QString const& cancel,
                           bool modal, Qt::WindowFlags flags)
  : QtConfirmBoxBase(parent, name, modal, flags | kBoxFlags)
{
  build(name, nullptr, text, yes, yesToAll, no, noToAll, cancel);
}

QtConfirmBox::QtConfirmBox(QWidget* parent, char const* name, QPixmap const& picture, QString const& text,
                           QString const& yes, QString const& yesToAll, QString const& no, QString const& noToAll,
                           QString const& cancel, bool modal, Qt::WindowFlags flags)
  : QtConfirmBoxBase(parent, name, modal, flags | kBoxFlags)
{
  build(name, &picture, text, yes, yesToAll, no, noToAll, cancel);
}

QtConfirmBox::~QtConfirmBox() = default;

void QtConfirmBox::build(char const* name, QPixmap const* picture, QString const& text, QString const& yes,
                         QString const& yesToAll, QString const& no, QString const& noToAll, QString const& cancel)
{
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(name));
  if (picture) {
    mIconLabel->setPixmap(*picture);
  } else {
    int const size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    mIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
  }
  OutsideText::Show(mTextLabel, text);
  mTextLabel->adjustSize();
  for (auto [button, label] : {std::pair{mYes, &yes}, {mYesToAll, &yesToAll}, {mNo, &no}, {mNoToAll, &noToAll}}) {
    if (label->isEmpty())
      continue;
    button->setText(*label);
    button->adjustSize();
  }
  if (cancel.isEmpty()) {
    mCancel->hide();
  } else {
    mCancel->setText(cancel);
    mCancel->adjustSize();
  }
  adjustSize();
}

void QtConfirmBox::showBuiltText(QString const& html)
{
  OutsideText::ShowBuilt(mTextLabel, html);
  mTextLabel->adjustSize();
  adjustSize();
}

void QtConfirmBox::onButtonClicked()
{
  QObject* const button = sender();
  QPushButton* const answers[] = {mYes, mYesToAll, mNo, mNoToAll, mCancel};
  for (int code = 0; code < 5; ++code)
    if (button == answers[code]) {
      done(code);
      return;
    }
  done(-1);
}

void QtConfirmBox::reject()
{
  // Closed without a button: Cancel when it shows, else No; the callers read 0 as "replace".
  done(mCancel->isHidden() ? 2 : 4);
}

int QtConfirmBox::ShowConfirmBox(QWidget* parent, QString const& caption, QString const& text, QString const& yes,
                                 QString const& yesToAll, QString const& no, QString const& noToAll, QString const& cancel)
{
  QByteArray const name = caption.toUtf8();
  return ModalQuestion::Run(new QtConfirmBox(parent, name.constData(), text, yes, yesToAll, no, noToAll, cancel));
}

int QtConfirmBox::ShowConfirmBox(QWidget* parent, QString const& caption, QPixmap const& picture, QString const& text,
                                 QString const& yes, QString const& yesToAll, QString const& no, QString const& noToAll,
                                 QString const& cancel)
{
  QByteArray const name = caption.toUtf8();
  return ModalQuestion::Run(new QtConfirmBox(parent, name.constData(), picture, text, yes, yesToAll, no, noToAll, cancel));
}
