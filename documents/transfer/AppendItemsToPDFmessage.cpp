/*
 * Keeps the target and the page list as two texts and, in performRequest, sends them to the store
 * as one request: the target travels in the query, the page list as the text that is sent with it.
 * When the request goes through, control reaches notifyTarget; an XException on the way leads to
 * reportError instead.
 */
#include "documents/transfer/AppendItemsToPDFmessage.h"

#include "documents/transfer/ExportUpload.h"
#include "documents/transfer/MemberIdentity.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XString.h"

SMART_REGISTER_CLASS(AppendItemsToPDFmessage)

char const* const AppendItemsToPDFmessage::kPDFtarget = "PDFtarget";
char const* const AppendItemsToPDFmessage::kPNGfiles = "PNGfiles";

bool AppendItemsToPDFmessage::write(char const*, GOODSinOut& out)
{
  return out.write(kPDFtarget, pdfTarget) && out.write(kPNGfiles, pngFiles);
}

void AppendItemsToPDFmessage::init(DigitalFilePath const& pdf, char const* files)
{
  pdfTarget.set(pdf.getDigitalPath(true));
  pngFiles.set(files);
}

void AppendItemsToPDFmessage::performRequest()
{
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    XString target = ContactText::Of(pdfTarget);
    // A digital path can hold characters with a meaning of their own in a query, so it is escaped
    // before it is joined on as a parameter value.
    Stringer::MakeURLsafe(target);
    XString query("&function=appendPNGsToPDF&targetPDF=");
    query << target.getConst();
    ExportUpload::SendText(api, query, ContactText::Of(pngFiles));
    notifyTarget();
  } catch (XException const& error) {
    // What failed, for the member: the document or folder that was to receive the pages.
    DigitalFilePath target;
    // The message keeps the target only as text, so it is parsed again here to find out whether it
    // names an item or just a folder.
    target.setDigitalPath(ContactText::Of(pdfTarget));
    XString const name = target.hasItemName() ? target.getItemName() : target.getLastFolderName();
    XString text(target.hasItemName() ? "The scanned pages could not be added to \"" : "The scanned pages could not be filed in \"");
    text << name.getConst() << "\": " << error.what();
    reportError(text.getConst(), "Scan Not Filed", -1);
  }
}
