#include "binder/window/PDFprogressPopup.h"

#include "binder/data/RecognitionProgressMsg.h"
#include "controls/OutsideText.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimerEvent>

#include <algorithm>

PDFprogressPopup::PDFprogressPopup(QWidget* parent, char const* name)
  : PDFprogressPopupBase(parent, name, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
  // A card over the preview that takes no click or key: the member goes on working while the
  // binder binds (a popup window would take every click and key of the program).
  setAttribute(Qt::WA_ShowWithoutActivating);
  QRect placed = rect();
  if (parent) {
    QRect const area = parent->geometry();
    placed.moveCenter(QPoint((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2));
    move(parent->mapToGlobal(placed.topLeft()));
  }
}

PDFprogressPopup::~PDFprogressPopup() = default;

void PDFprogressPopup::startAnimation(xcptref<RecognitionProgressMsg> message)
{
  XString const bookmark = message->getBookmark();
  OutsideText::Show(mBookmark, QString::fromUtf8(bookmark.getConst()));
  mRecognizedPage->setText(QStringLiteral("Recognized page %1 as").arg(message->getPageNumber()));
  uint32_t const seconds = message->getSeconds();
  mDuration = seconds > 1 ? (seconds - 1) * 1000 : 1000;
  mCertainty = message->getCertainty();
  // The bar climbs to the certainty; its figure is the certainty from the start, as the log gives it.
  mCertaintyMeter->setFormat(QStringLiteral("%1%").arg(mCertainty));
  mCertaintyMeter->setValue(0);
  mElapsed = 0;
  // An earlier animation's timer is stopped, so that only one timer paces the bar.
  if (mTimer)
    killTimer(mTimer);
  mTimer = startTimer(100);
}

void PDFprogressPopup::timerEvent(QTimerEvent*)
{
  mElapsed += 100;
  uint32_t const reached = mDuration ? static_cast<uint32_t>(uint64_t(mElapsed) * mCertainty / mDuration) : mCertainty;
  uint32_t const shown = std::min<uint32_t>(reached, mCertainty);
  if (shown == mCertainty && mTimer) {
    killTimer(mTimer);
    mTimer = 0;
  }
  mCertaintyMeter->setValue(int(shown));
}
