/*
 * Keeps an image file's path beside the exception's message, storing an empty string when given a
 * null pointer.
 */
#include "documents/transfer/ImageFileException.h"

ImageFileException::ImageFileException(char const* path) : path(path ? path : "") {}

ImageFileException::ImageFileException(ImageFileException const& other) = default;

ImageFileException& ImageFileException::operator=(ImageFileException const& other) = default;

ImageFileException::~ImageFileException() = default;
