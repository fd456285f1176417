#pragma once
#include "utility/XString.h"

#include <cstdint>

#include "utility/BufferName.h"
class XString2XStringMap;

// A string that holds HTML, and the HTML helpers of the system: telling HTML from other data,
// HTML to plain text for the word index, stripping leading tags from server answers, tags that
// refer to an address, numbered file names, and opening a page in the user's browser.
class HTMLcontent : public XString
{
public:
  static char const* const kHTMLtag;
  static char const* const kTitleTag;
  static char const* const kTextHTML;
  static char const* const kTextPlain;

  // The program that shows an address in the user's browser (a setting; tests change it).
  static XString MbrowserOpener;

  HTMLcontent();
  HTMLcontent(HTMLcontent const& other);
  HTMLcontent& operator=(char const* text);
  HTMLcontent& operator=(HTMLcontent const& other);
  ~HTMLcontent() override;

  // Data without stray zero bytes that holds one of the usual HTML tags.
  static bool LooksLikeHTML(Buffer& data);
  // "&copy;", "&lt;", "&gt;", "&nbsp;" become their text, then "&amp;" becomes "&".
  static void ReplaceHTMLtokens(XString& text);
  // Removes every tag; a tag never closed runs to the end.
  static void StripHTMLtags(XString& text);
  // Removes the tags (and what follows them up to the next tag) that stand before "<HTML>".
  static void StripHTMLheader(XString& text);
  // Adds the text's words to the index, as plain text when it is HTML (text is changed so).
  static void GetIndexWordsFrom(XString& text, XString2XStringMap& words);
  // The tag around position, from "<" to ">"; empty when position is not inside one.
  HTMLcontent getTagAt(unsigned long position) const;
  // Whether the page uses address as an image, background or frame source.
  bool refersToURL(char const* address) const;

  static bool DoesFileExist(char const* path);
  // Throws XException "Error reading "path"." when the file cannot be opened or sized.
  static uint64_t GetFileSize(char const* path);
  // Numbers path's name 1, 2, 3, ... until no file of that name exists; returns the number.
  static long GetNextFileIndex(XString& path);
  // Renames oldPath to the next free numbered name of newPath; the number, -1 on failure.
  static long RenameUniqueFile(char const* oldPath, XString& newPath);
  // Shows a web page (an "http" or "https" address) in the user's browser, or starts a mail to a
  // "mailto" address (of its query only the subject and body fields go on). Above 32 when the opener
  // started, 32 or less when it could not. Any other address ("file", "javascript", a local file, a
  // launcher) is refused with an XException, since addresses come from service answers too.
  // What the opener prints goes to the log; when it cannot be started or ends with an error, one box
  // "Page not opened" naming the address tells the member (on the main thread, where there is one).
  static void* OpenPageInBrowser(char const* address);
  // Whether OpenPageInBrowser opens the address: "http://" or "https://" and a host, or "mailto:"
  // and an address (the scheme in any case), without blanks or control characters.
  static bool IsOpenableAddress(char const* address);
  // Frees the entity table.
  static void CleanupCache();
};
