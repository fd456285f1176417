#pragma once
#include <QByteArray>
#include <QImage>

// An image with what the PDF binder needs of scans: images from raw bottom-up rows, rotating an image
// file in place, cropping away a uniform border, counting and framing pixels.
//
// Raw rows are stored from the bottom row up, each padded to a multiple of 4 bytes, with 1 bit per pixel
// (most significant bit first), 1 byte (a grey level) or 3 bytes (blue, green, red).
class QtImage : public QImage
{
public:
  QtImage();
  // Qt 3's form: depth 1, 8 or 32 bits (with `colours` table entries for 1 and 8), and for 1 bit the
  // order of the bits in a byte.
  QtImage(int width, int height, int depth, int colours = 0, QImage::Format bitOrder = QImage::Format_MonoLSB);
  QtImage(QString const& fileName, char const* format = nullptr);
  QtImage(QImage const& image);
  QtImage(QtImage const& other);
  QtImage& operator=(QtImage const& other);
  virtual ~QtImage();

  // Bytes per stored row: 1 bit: width / 8 rounded up; 8 bits: width; 32 bits: 3 * width; other depths
  // 0; then rounded up to a multiple of 4.
  static int GetScanLineLength(int bits, int width);
  // The depth that the data's size fits (1, then 8, then 32), or `bits` when it fits none.
  static int GetRealBits(int width, int height, int bits, QByteArray const& data);

  // The image of raw data by the depth its size fits. Data whose size fits no depth gives an empty
  // image rather than being read past its end.
  void loadRaw(int width, int height, int bits, QByteArray const& data);

  // Rotates an image file by the angle and writes it back in the format of its last extension, through
  // a temporary file renamed over it; false (and the file as it was) when it cannot be read or written.
  static bool Rotate(char const* fileName, double degrees);

  // The image without its border of the top-left pixel's value (one pixel, the bottom-right one, when
  // the whole image has that value).
  void autoCropTo(QtImage& target) const;
  // The pixels of the rectangle whose value (colour index, or RGB for 32 bits) differs from `value`.
  int countPixels(int x, int y, int width, int height, unsigned int value) const;
  // Sets the outline of the rectangle to the value.
  void drawRect(int x, int y, int width, int height, unsigned int value);

protected:
  void loadRaw1(int width, int height, QByteArray const& data);
  void loadRaw8(int width, int height, QByteArray const& data);
  void loadRaw32(int width, int height, QByteArray const& data);
};
