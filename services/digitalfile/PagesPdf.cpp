/*
 * Hands the making and reading of PDF documents to a worker process and turns its answer into
 * bytes or pictures. Append and Pictures each build one input, a line naming the work and then
 * length-prefixed blobs, and ask runs a fresh worker on it and returns its standard output. The
 * layout written here must stay the one that PagesPdfWork::Carry reads.
 */
#include "services/digitalfile/PagesPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

char const kWorker[] = "VeskPagesPdfWorker";
// However large the document, its work ends well within this (milliseconds); a worker that does
// not has gone astray in it.
constexpr int kMostWork = 120000;

// The worker beside the program, else on the search path.
QString workerProgram()
{
  if (!PagesPdf::MworkerProgram.empty())
    return QString::fromStdString(PagesPdf::MworkerProgram);
  QString const beside =
    QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir().filePath(QString::fromLatin1(kWorker));
  if (QFileInfo(beside).isExecutable())
    return beside;
  QString const found = QStandardPaths::findExecutable(QString::fromLatin1(kWorker));
  if (found.isEmpty())
    throw std::runtime_error(std::string("the PDF worker ") + kWorker + " cannot be found");
  return found;
}

void appendBlob(QByteArray& input, std::string const& blob)
{
  // Lowest byte first: a blob of 300 bytes (0x12c) starts with 2c 01 and six zero bytes. An empty
  // blob is its eight zero bytes alone.
  uint64_t length = blob.size();
  for (int i = 0; i < 8; ++i, length >>= 8)
    input.append(char(length & 0xff));
  input.append(blob.data(), qsizetype(blob.size()));
}

// The worker's answer to the work; throws its reason, or that it failed, when it did not do it.
std::string ask(QByteArray const& input)
{
  QProcess worker;
  worker.setProcessChannelMode(QProcess::SeparateChannels);
  // Standard output carries the answer, so whatever the worker prints as an error must not mix
  // with it.
  worker.setStandardErrorFile(QProcess::nullDevice());
  worker.start(workerProgram(), {});
  if (!worker.waitForStarted(kMostWork))
    throw std::runtime_error(std::string("the PDF worker cannot be started: ") + worker.errorString().toStdString());
  worker.write(input);
  // The worker reads to the lengths it was given; closing the channel makes a short input end
  // there instead of leaving it waiting for more.
  worker.closeWriteChannel();
  if (!worker.waitForFinished(kMostWork)) {
    worker.kill();
    worker.waitForFinished();
    throw std::runtime_error("the document is no PDF that can be read: its reading does not end");
  }
  QByteArray const output = worker.readAllStandardOutput();
  std::string const text(output.constData(), size_t(output.size()));
  // Looked at before the exit code, which means nothing after a crash.
  if (worker.exitStatus() != QProcess::NormalExit)
    throw std::runtime_error("the document is no PDF that can be read: its reading failed");
  // On a non-zero exit the output is the reason of the failure, not a document.
  if (worker.exitCode() != 0)
    throw std::runtime_error(text.empty() ? std::string("the document is no PDF that can be read") : text);
  return text;
}

} // namespace

std::string PagesPdf::MworkerProgram;

std::string PagesPdf::Append(std::string const& pdf, std::vector<std::string> const& pictures)
{
  QByteArray input("append\n");
  appendBlob(input, pdf);
  std::string count;
  for (uint64_t n = pictures.size(), i = 0; i < 8; ++i, n >>= 8)
    count += char(n & 0xff);
  // The number of pictures goes as a blob too, so its own length, 8, stands before it.
  appendBlob(input, count);
  for (std::string const& picture : pictures)
    appendBlob(input, picture);
  return ask(input);
}

std::vector<QImage> PagesPdf::Pictures(std::string const& pdf)
{
  QByteArray input("pictures\n");
  appendBlob(input, pdf);
  std::string const records = ask(input);
  std::vector<QImage> pictures;
  for (size_t at = 0; at + 3 * sizeof(uint32_t) <= records.size();) {
    uint32_t head[3];
    std::memcpy(head, records.data() + at, sizeof head);
    at += sizeof head;
    QImage picture{int(head[0]), int(head[1]), head[2] ? QImage::Format_Grayscale8 : QImage::Format_RGB888};
    size_t const row = size_t(head[0]) * (head[2] ? 1 : 3);
    // A record whose pixels are not all there ends the list. A colour picture of 100 by 50 needs
    // 300 * 50 = 15000 bytes after its head.
    if (row * size_t(head[1]) > records.size() - at)
      break;
    // Copied row by row, since QImage pads its rows to four bytes and the records do not.
    for (int y = 0; y < picture.height(); ++y, at += row)
      std::memcpy(picture.scanLine(y), records.data() + at, row);
    pictures.push_back(picture);
  }
  return pictures;
}
