#pragma once
// What the binder window's tests share: jo's office (outbox, dispatcher) against the stand-in post
// office, whose service also answers as the digital-file store and as the organizer; one organizer
// "Loans" whose "in" and "out" folders lie in the test's folder; the binder window offscreen; the
// virtual printer on the real driver library; and source PDFs of text pages and scanned pages.
#include "binder/data/BinderManager.h"
#include "binder/data/tests/BinderTestSupport.h"
#include "binder/window/PDFcreator.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "objectwidgets/SmartEvent.h"
#include "platform/pdfcontrol/tests/PdfTestFiles.h"
#include "skillsets/binder/VAZerazavDlg.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTextBrowser>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

class BinderWindowTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    postOffice.service().on("Organizer", "organizePDF",
                            [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("<HTML>200 OK</HTML>"); });
    answerOrganizerNames({"1040 Organizer", "Loans"});
    startOffice(false);
    folder = TestFolder::make("binder");
    in = folder + "/in";
    out = folder + "/out";
    QDir().mkpath(QString::fromStdString(in));
    QDir().mkpath(QString::fromStdString(out));
    BinderManager::AddOrganizer(session, "Loans", in.c_str(), out.c_str());
    window = std::make_unique<VAZerazavDlg>(nullptr, nullptr);
    window->resize(1000, 700);
    window->show();
    SmartTransaction reading(session);
    window->mOrganizer = BinderManager::GetOrganizers(session)->getChildWithName("Loans");
  }

  void TearDown() override
  {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DigitalFilePrinter::Destroy();
    DispatchedOfficeTest::TearDown();
  }

  // The service's organizers: the children of the root it answers.
  void answerOrganizerNames(std::vector<char const*> const& names)
  {
    std::string const answer = exportOf([&] {
      xcptref<SmartObject> const root(new SmartObject());
      for (char const* name : names)
        modify(root)->addChild(name, xcptref<SmartObject>(new SmartObject()));
      return root;
    });
    postOffice.service().on("Organizer", "getOrganizerNames",
                            [answer](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(answer); });
  }

  std::string logText() const { return window->mLog->toPlainText().toStdString(); }

  // A source of text pages, then scanned pages (one image each), in that order.
  std::string source(std::string const& path, QStringList const& texts, int scans = 0)
  {
    std::string const textPath = folder + "/texts.pdf";
    PdfTestFiles::WriteTextPages(textPath, texts);
    if (scans == 0) {
      QFile::copy(QString::fromStdString(textPath), QString::fromStdString(path));
      return path;
    }
    std::vector<QImage> images;
    for (int i = 0; i < scans; ++i)
      images.push_back(PdfTestFiles::Bands(64, 48, i + 1));
    std::string const scanPath = folder + "/scans.pdf";
    PdfTestFiles::WriteScannedPages(scanPath, images, PdfTestFiles::Encoding::Flate);
    PDFcreator joiner;
    joiner.open(textPath.c_str());
    joiner.append(scanPath.c_str());
    joiner.save(path.c_str());
    return path;
  }

  // Takes the file of the "in" folder as the in-folder scan does, and waits for the organize request.
  void takeIn(char const* name)
  {
    window->processInFile(name);
    ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("organizePDF").empty(); }))
      << logText();
  }

  // Hands the instructions to the window as the dispatcher's handler does, and waits for the end.
  void assemble(xcptref<AssemblerMsg> const& instructions)
  {
    SmartEvent event(VAZerazavDlg::kAssemblyEvent);
    event.setObjectRef(xcptref<SmartObject>(instructions));
    QCoreApplication::sendEvent(window.get(), &event);
    ASSERT_TRUE(runEventsUntil([&] { return !window->mBusy; })) << logText();
  }

  xcptref<AssemblerMsg> newInstructions()
  {
    SmartTransaction making(session);
    return xcptref<AssemblerMsg>(new AssemblerMsg());
  }

  void addRotation(xcptref<AssemblerMsg> const& instructions, char const* pageFile, uint16_t angle)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const rotations =
      modify(instructions)->getChildWithNameNoFail(AssemblerMsg::kRotations, nullptr);
    modify(rotations)->setValue(pageFile, angle);
  }

  std::string folder;
  std::string in;
  std::string out;
  std::unique_ptr<VAZerazavDlg> window;
};
