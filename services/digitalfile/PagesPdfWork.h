#pragma once
// The work of the PDF worker (VeskPagesPdfWorker), on qpdf: what PagesPdf asks of it, read from
// its input. Any document is no more than a failure (std::runtime_error) here; the worker's
// process of its own is the guard against the faults of qpdf's own.
//
// The work is a line "append" or "pictures", then blobs, each its length (8 bytes,
// little-endian) and its bytes: for "append" the document, the number of pictures (a blob of 8
// bytes) and the pictures; for "pictures" the document.
#include <QImage>

#include <istream>
#include <string>
#include <vector>

namespace PagesPdfWork {

// As PagesPdf::Append and PagesPdf::Pictures, in this process.
std::string Append(std::string const& pdf, std::vector<std::string> const& pictures);
std::vector<QImage> Pictures(std::string const& pdf);
// The answer to the work read from in: the document, or the pictures' records (of each its
// width, height and whether it is grey, uint32_t each, then its rows of pixels).
std::string Carry(std::istream& in);

} // namespace PagesPdfWork
