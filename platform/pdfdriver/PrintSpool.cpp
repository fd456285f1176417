#include "platform/pdfdriver/PrintSpool.h"

#include "platform/pdfdriver/DriverEvents.h"
#include "utility/OwnRegularFile.h"
#include "windows/DesktopFolders.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <vector>

int PrintSpool::MsettleMs = 500;

namespace {

bool hasControlCharacters(QString const& name)
{
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The first bytes and the last kilobyte of the file, read only from a regular file of this user.
bool readEnds(OwnRegularFile const& file, std::string& head, std::string& tail)
{
  if (!file.isTaken())
    return false;
  off_t const size = file.status().st_size;
  head.resize(size_t(std::min<off_t>(size, 5)));
  ssize_t const headRead = pread(file.descriptor(), head.data(), head.size(), 0);
  head.resize(size_t(std::max<ssize_t>(headRead, 0)));
  off_t const from = std::max<off_t>(0, size - 1024);
  tail.resize(size_t(size - from));
  ssize_t const tailRead = pread(file.descriptor(), tail.data(), tail.size(), from);
  tail.resize(size_t(std::max<ssize_t>(tailRead, 0)));
  return headRead >= 0 && tailRead >= 0;
}

} // namespace

QString PrintSpool::DefaultFolder()
{
  return QString::fromStdString(DesktopFolders::vendorDataBelowHome() + "/print-spool");
}

PrintSpool::PrintSpool(QString folder, QObject* parent)
  : QObject(parent), mFolder(std::move(folder)), mWatcher(new QFileSystemWatcher(this)), mRecheck(new QTimer(this))
{
  QByteArray const path = QFile::encodeName(mFolder);
  QDir().mkpath(mFolder);
  struct stat status {};
  if (lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
    qWarning("Vesk Digital File: the print spool folder \"%s\" is not a folder of this user; print jobs of other "
             "programs are not taken.", path.constData());
    return;
  }
  if ((status.st_mode & 077) != 0)
    chmod(path.constData(), 0700);
  mWatching = mWatcher->addPath(mFolder);
  connect(mWatcher, &QFileSystemWatcher::directoryChanged, this, &PrintSpool::look);
  mRecheck->setSingleShot(true);
  connect(mRecheck, &QTimer::timeout, this, &PrintSpool::look);
}

PrintSpool::~PrintSpool() = default;

void PrintSpool::setTarget(QString const& jobFile, std::string const& windowClass)
{
  mJobFile = jobFile;
  mWindowClass = windowClass;
}

void PrintSpool::note(Seen& seen, QString const& text)
{
  if (seen.noted)
    return;
  seen.noted = true;
  qWarning("Vesk Digital File: %s", qUtf8Printable(text));
}

QString PrintSpool::refusal(QString const& name, std::string const& path) const
{
  QString const shown = QStringLiteral("the print spool file \"%1\"").arg(name);
  if (hasControlCharacters(name))
    return QStringLiteral("a print spool file whose name holds control characters is left where it is.");
  OwnRegularFile const file(path.c_str());
  if (file.refusal() == OwnRegularFile::kMissing)
    return {};
  if (char const* const because = file.refusedBecause())
    return shown + QStringLiteral(" %1; it is left where it is.").arg(QLatin1String(because));
  if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    return shown + QStringLiteral(" is not a PDF file; it is left where it is.");
  std::string head, tail;
  if (file.status().st_size >= 5 && readEnds(file, head, tail) && head != "%PDF-")
    return shown + QStringLiteral(" is not a PDF file; it is left where it is.");
  return {};
}

bool PrintSpool::isComplete(std::string const& path) const
{
  std::string head, tail;
  if (!readEnds(OwnRegularFile(path.c_str()), head, tail) || head != "%PDF-" || tail.find("%%EOF") == std::string::npos)
    return false;
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
    return !QPDFPageDocumentHelper(pdf).getAllPages().empty();
  } catch (std::exception const&) {
    return false;
  }
}

bool PrintSpool::jobFileIsFree() const
{
  QFileInfo const job(mJobFile);
  return !job.exists() || (job.isFile() && job.size() == 0);
}

bool PrintSpool::take(std::string const& path)
{
  QByteArray const target = QFile::encodeName(mJobFile);
  if (std::rename(path.c_str(), target.constData()) == 0)
    return true;
  if (errno != EXDEV)
    return false;
  // Another file system: copied whole beside the job file first, then the spool file goes.
  QFile source(QFile::decodeName(path.c_str()));
  QSaveFile copy(mJobFile);
  if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
    return false;
  while (!source.atEnd()) {
    QByteArray const block = source.read(1 << 16);
    if (block.isEmpty() || copy.write(block) != block.size()) {
      copy.cancelWriting();
      return false;
    }
  }
  if (!copy.commit())
    return false;
  source.remove();
  return true;
}

void PrintSpool::look()
{
  if (!mWatching)
    return;
  QDir const folder(mFolder);
  QFileInfoList const entries =
    folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
  bool waiting = false;
  bool const canTake = !mJobFile.isEmpty() && DriverEvents::HasWindowOf(mWindowClass);
  std::map<std::string, Seen> seenNow;
  bool taken = false;
  for (QFileInfo const& entry : entries) {
    std::string const path = QFile::encodeName(entry.absoluteFilePath()).toStdString();
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
      continue;
    Seen& seen = seenNow[path];
    auto const before = mSeen.find(path);
    int64_t const modified = int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    bool const unchanged = before != mSeen.end() && before->second.size == int64_t(status.st_size) && before->second.modified == modified;
    seen.size = int64_t(status.st_size);
    seen.modified = modified;
    seen.noted = unchanged && before->second.noted;
    QString const refused = refusal(entry.fileName(), path);
    if (!refused.isEmpty()) {
      note(seen, refused);
      continue;
    }
    // Empty, still growing, or not yet looked at twice: looked at again later.
    if (status.st_size == 0 || !unchanged) {
      waiting = true;
      continue;
    }
    // A file found incomplete is looked at again once it changes.
    if (seen.noted) {
      waiting = true;
      continue;
    }
    if (!isComplete(path)) {
      waiting = true;
      note(seen, QStringLiteral("the print spool file \"%1\" is no complete PDF file; it is left where it is.").arg(entry.fileName()));
      continue;
    }
    if (taken || !canTake || !jobFileIsFree()) {
      waiting = true;
      continue;
    }
    if (!take(path)) {
      note(seen, QStringLiteral("the print job \"%1\" could not be moved to the printer's job file; it is left where it is.").arg(entry.fileName()));
      continue;
    }
    seenNow.erase(path);
    taken = true;
    DriverEvents::Announce(mWindowClass, DriverEvents::kJobBegins);
    DriverEvents::Announce(mWindowClass, DriverEvents::kJobComplete);
  }
  mSeen = std::move(seenNow);
  if ((waiting || taken) && !mRecheck->isActive())
    mRecheck->start(MsettleMs);
}
