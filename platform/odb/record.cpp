/*
 * Turns an object's image into a portable record and back, and describes the record's shape in a
 * signature. encode_signature writes the field list of a class chain, and parse reads such a list,
 * whose class may differ from the local one, into a record_layout. match pairs each stored field
 * with a local one or null, check tests a record's lengths against the layout, varying_count tells
 * how many tail items the image needs, and decode fills the image. Record numbers are
 * little-endian, references are ids, and a varying field is a 4-byte count followed by its items.
 */
#include "platform/odb/record.h"

#include "platform/odb/object.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/wire.h"

#include <bit>
#include <cstring>

namespace {

// On a little-endian host an integer's native bytes are its record bytes, so a field of them is
// copied whole (a document's bytes are one such field).
constexpr bool native_is_record_order = std::endian::native == std::endian::little;

constexpr uint8_t signature_format = 1;
constexpr uint32_t max_fields = 65536;
constexpr size_t max_name = 4096;

bool is_integer(field_type type)
{
  return type == fld_signed_integer || type == fld_unsigned_integer;
}

bool valid_width(field_type type, size_t size)
{
  // parse casts a raw byte to field_type, so a value that names no known type can arrive here and
  // has to be refused.
  switch (type) {
  case fld_reference:
    return size == record_layout::reference_size;
  case fld_signed_integer:
  case fld_unsigned_integer:
    return size == 1 || size == 2 || size == 4 || size == 8;
  case fld_real:
    return size == 4 || size == 8;
  default:
    return false;
  }
}

// Copies through memcpy, so the address needs no alignment. Any width other than 1, 2 or 4 is
// taken as 8 bytes: callers pass widths that valid_width accepts.
uint64_t load_native(char const* at, size_t size)
{
  switch (size) {
  case 1: {
    uint8_t v;
    std::memcpy(&v, at, 1);
    return v;
  }
  case 2: {
    uint16_t v;
    std::memcpy(&v, at, 2);
    return v;
  }
  case 4: {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
  }
  default: {
    uint64_t v;
    std::memcpy(&v, at, 8);
    return v;
  }
  }
}

void store_native(char* at, uint64_t value, size_t size)
{
  switch (size) {
  case 1: {
    uint8_t v = static_cast<uint8_t>(value);
    std::memcpy(at, &v, 1);
    break;
  }
  case 2: {
    uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(at, &v, 2);
    break;
  }
  case 4: {
    uint32_t v = static_cast<uint32_t>(value);
    std::memcpy(at, &v, 4);
    break;
  }
  default:
    std::memcpy(at, &value, 8);
    break;
  }
}

// A little-endian number of 1, 2, 4 or 8 bytes; each width a fixed-size copy.
void put_number(char* to, uint64_t value, size_t width)
{
  switch (width) {
  case 1:
    wire::put_le(to, value, 1);
    break;
  case 2:
    wire::put_le(to, value, 2);
    break;
  case 4:
    wire::put_le(to, value, 4);
    break;
  default:
    wire::put_le(to, value, 8);
    break;
  }
}

int64_t sign_extend(uint64_t value, size_t size)
{
  if (size >= 8)
    return static_cast<int64_t>(value);
  // Moves the sign bit to bit 63 and back: 0xFE of 1 byte is shifted by 56 and returns as -2,
  // while 0x7E returns as 126.
  unsigned const shift = static_cast<unsigned>(64 - 8 * size);
  return static_cast<int64_t>(value << shift) >> shift;
}

double real_value(uint64_t bits, size_t size)
{
  if (size == 4) {
    uint32_t narrow = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &narrow, 4);
    return f;
  }
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

uint64_t real_bits(double value, size_t size)
{
  if (size == 4) {
    float f = static_cast<float>(value);
    uint32_t narrow;
    std::memcpy(&narrow, &f, 4);
    return narrow;
  }
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return bits;
}

size_t record_size(field_descriptor const& f)
{
  // A reference is a handle pointer in the image but an id in the record, so its two sizes are
  // separate; other types have the same size in both.
  return f.type == fld_reference ? record_layout::reference_size : f.size;
}

// Whether a stored field can be loaded into a local one, and how.
bool compatible(record_layout::field const& stored, field_descriptor const& local)
{
  // A varying field has a count in the record and a fixed one has none; neither is loaded into the
  // other.
  if ((stored.n_items == 0) != (local.n_items == 0))
    return false;
  if (stored.type == local.type)
    return true;
  // Integers may differ in width and sign, and reals, being of equal type, in width; decode
  // converts them. A reference matches only a reference.
  return is_integer(stored.type) && is_integer(local.type);
}

} // namespace

record_codec::field_map record_codec::match(record_layout const& stored,
                                            class_descriptor const& local)
{
  // The result runs parallel to stored.fields(), with null for a field that has no local
  // counterpart, so decode can index both with the same number. The class name is compared too,
  // because a base and a derived class may each have a field of the same name.
  field_map targets;
  std::vector<stored_field> const& mine = local.stored_fields();
  for (record_layout::field const& s : stored.fields()) {
    field_descriptor const* target = nullptr;
    for (stored_field const& m : mine) {
      if (m.class_name == s.class_name && m.field->name == s.name && compatible(s, *m.field)) {
        target = m.field;
        break;
      }
    }
    targets.push_back(target);
  }
  return targets;
}

std::string record_layout::encode_signature(std::vector<stored_field> const& chain)
{
  wire::writer out;
  out.u8(signature_format);
  out.u32(static_cast<uint32_t>(chain.size()));
  for (size_t i = 0; i < chain.size(); ++i) {
    field_descriptor const& f = *chain[i].field;
    // For a reference the size to check is that of the pointer in memory; what goes into the
    // signature is record_size, the width of the id.
    bool const width_ok = f.type == fld_reference ? f.size == sizeof(object_handle*)
                                                  : valid_width(f.type, f.size);
    if (!width_ok)
      throw odb_error("The field " + chain[i].class_name + "::" + f.name +
                      " has an element size that its type cannot have");
    // Decoding finds the varying count by adding up the fixed fields before it, which works only
    // when it comes last. parse enforces the same rule.
    if (f.n_items == 0 && i + 1 != chain.size())
      throw odb_error("The varying field " + chain[i].class_name + "::" + f.name +
                      " is not the last field of its class chain");
    out.text(chain[i].class_name);
    out.text(f.name);
    out.u8(f.type);
    out.u32(static_cast<uint32_t>(record_size(f)));
    out.u32(static_cast<uint32_t>(f.n_items));
  }
  return out.bytes;
}

bool record_layout::parse(std::string_view signature, std::string& error)
{
  list.clear();
  wire::reader in(signature);
  if (in.u8() != signature_format) {
    error = "unknown signature format";
    return false;
  }
  uint32_t const count = in.u32();
  if (count > max_fields) {
    error = "too many fields";
    return false;
  }
  uint64_t fixed_bytes = 0;
  // A reader that runs out of input ends the loop, and the complete() test below reports it; a
  // huge count on a short signature therefore costs little.
  for (uint32_t i = 0; i < count && !in.failed(); ++i) {
    field f;
    f.class_name = std::string(in.text());
    f.name = std::string(in.text());
    f.type = static_cast<field_type>(in.u8());
    f.size = in.u32();
    f.n_items = in.u32();
    if (in.failed())
      break;
    if (f.class_name.size() > max_name || f.name.size() > max_name) {
      error = "field name too long";
      return false;
    }
    if (!valid_width(f.type, f.size)) {
      error = "field " + f.name + " has an invalid type or size";
      return false;
    }
    if (f.n_items == 0 && i + 1 != count) {
      error = "varying field " + f.name + " is not the last";
      return false;
    }
    // Each product fits easily in 64 bits (at most 8 bytes times a 32-bit count), and the sum is
    // tested after every addition, so it cannot wrap. A varying field adds 0 here; its length is
    // tested by check.
    fixed_bytes += static_cast<uint64_t>(f.size) * f.n_items;
    if (fixed_bytes > wire::max_frame) {
      error = "fields larger than a frame";
      return false;
    }
    list.push_back(std::move(f));
  }
  if (!in.complete()) {
    error = "truncated or overlong signature";
    list.clear();
    return false;
  }
  return true;
}

// varying_count and decode read without bounds tests of their own, so a record must have passed
// here first, against the same layout. One varying field of 1-byte items with count 5 makes a
// record of exactly 4 + 5 = 9 bytes.
bool record_layout::check(std::string_view record, std::vector<uint64_t>* references) const
{
  size_t at = 0;
  for (field const& f : list) {
    uint64_t items = f.n_items;
    if (items == 0) {
      // at never exceeds the record's size, so this subtraction cannot wrap; comparing with what
      // is left also avoids adding an untrusted length to at.
      if (record.size() - at < 4)
        return false;
      items = wire::get_le(record.data() + at, 4);
      at += 4;
    }
    uint64_t const bytes = items * f.size;
    if (bytes > record.size() - at)
      return false;
    if (references && f.type == fld_reference) {
      for (uint64_t i = 0; i < items; ++i) {
        // Ids are gathered in record order, repeated ones included; 0 stands for no reference and
        // is left out. On a false result the vector may already hold ids from earlier fields.
        uint64_t id = wire::get_le(record.data() + at + i * reference_size, reference_size);
        if (id != 0)
          references->push_back(id);
      }
    }
    at += static_cast<size_t>(bytes);
  }
  // Bytes left over are refused just like missing ones.
  return at == record.size();
}

void record_codec::encode(object const* obj, std::string& out, identify_fn const& identify,
                          borrow_fn const* borrow)
{
  class_descriptor const& cls = *obj->cls;
  field_descriptor const* tail = cls.varying_field();
  // The item count comes from the object's size, not from a field, so a String's whole room is
  // written, beyond the length of its text.
  size_t const n_varying = tail ? cls.varying_count(obj->size) : 0;
  size_t const tail_bytes = tail ? n_varying * record_size(*tail) : 0;
  // Appended where it is read, not into room zeroed first: a large String's tail is its one copy,
  // or none when it is borrowed.
  bool const tail_may_be_borrowed = borrow && native_is_record_order && tail &&
                                    tail->type != fld_reference && tail_bytes >= borrowed_run;
  // The 4 is the varying count. A tail likely to be borrowed gets no room, since its bytes will
  // not be appended; if borrow declines it, the string simply grows.
  out.reserve(out.size() + cls.fixed_record_size() + (tail ? 4 : 0) +
              (tail_may_be_borrowed ? 0 : tail_bytes));
  auto const append_number = [&out](uint64_t value, size_t width) {
    char bytes[8];
    put_number(bytes, value, width);
    out.append(bytes, width);
  };
  char const* const image = reinterpret_cast<char const*>(obj);
  for (stored_field const& s : cls.stored_fields()) {
    field_descriptor const& f = *s.field;
    size_t items = f.n_items;
    if (items == 0) {
      items = n_varying;
      append_number(items, 4);
    }
    char const* from = image + f.offset;
    if (f.type == fld_reference) {
      for (size_t i = 0; i < items; ++i, from += f.size) {
        object_handle* target;
        // The pointer is copied out of the raw image and identify supplies the id to store for it,
        // null handles included.
        std::memcpy(&target, from, sizeof target);
        append_number(identify(target), record_layout::reference_size);
      }
    } else if (native_is_record_order) {
      // A long run is offered to borrow first and copied only when that declines. Once borrowed,
      // its bytes are absent from out, which continues with the next field, so the caller has to
      // supply them at this point of the record.
      std::string_view const run(from, items * f.size);
      if (!borrow || run.size() < borrowed_run || !(*borrow)(run))
        out.append(run);
    } else {
      for (size_t i = 0; i < items; ++i, from += f.size)
        append_number(load_native(from, f.size), f.size);
    }
  }
}

size_t record_codec::varying_count(record_layout const& stored, field_map const& targets,
                                   std::string_view record)
{
  std::vector<record_layout::field> const& fields = stored.fields();
  // A tail without a local counterpart is not loaded, so the image needs no items for it.
  if (fields.empty() || fields.back().n_items != 0 || !targets.back())
    return 0;
  // The count sits right behind the fixed fields: after one 4-byte field with 2 items it is read
  // at offset 8.
  size_t at = 0;
  for (size_t i = 0; i + 1 < fields.size(); ++i)
    at += static_cast<size_t>(fields[i].size) * fields[i].n_items;
  return static_cast<size_t>(wire::get_le(record.data() + at, 4));
}

void record_codec::decode(object* obj, record_layout const& stored, field_map const& targets,
                          std::string_view record, resolve_fn const& resolve)
{
  char* const image = reinterpret_cast<char*>(obj);
  size_t const image_varying = obj->cls->varying_count(obj->size);
  std::vector<record_layout::field> const& fields = stored.fields();
  size_t at = 0;
  for (size_t k = 0; k < fields.size(); ++k) {
    record_layout::field const& s = fields[k];
    size_t items = s.n_items;
    if (items == 0) {
      items = static_cast<size_t>(wire::get_le(record.data() + at, 4));
      at += 4;
    }
    char const* from = record.data() + at;
    // Advanced before the test for a target, so that a field without one is skipped and the next
    // starts at the right byte.
    at += items * s.size;
    field_descriptor const* f = targets[k];
    if (!f)
      continue;
    size_t const local_items = f->n_items == 0 ? image_varying : f->n_items;
    // The shorter side decides: 4 stored items going into 2 local ones load the first 2, and 2
    // going into 4 leave the last 2 of the image as they were.
    size_t const n = items < local_items ? items : local_items;
    // At equal width signed and unsigned integers have the same bytes, so a difference in sign
    // does not prevent the whole copy.
    if (native_is_record_order && is_integer(s.type) && is_integer(f->type) && s.size == f->size) {
      std::memcpy(image + f->offset, from, n * s.size);
      continue;
    }
    for (size_t i = 0; i < n; ++i) {
      uint64_t const value = wire::get_le(from + i * s.size, s.size);
      char* to = image + f->offset + i * f->size;
      if (f->type == fld_reference) {
        // The image may already hold a handle here. It is released only after the new one is
        // stored, so when both are the same handle its count does not drop to zero in between.
        object_handle* previous;
        std::memcpy(&previous, to, sizeof previous);
        object_handle* target = resolve(value);
        // resolve hands over a counted handle. A strong field keeps that count; a weak one takes
        // its weak count first and then gives the strong one back, so the handle is held
        // throughout.
        if (f->weak && target) {
          object_handle::take_weak(target);
          object_handle::release(target);
        }
        std::memcpy(to, &target, sizeof target);
        if (previous) {
          if (f->weak)
            object_handle::release_weak(previous);
          else
            object_handle::release(previous);
        }
      } else if (f->type == fld_real) {
        // Goes through double: widening a 4-byte real is exact, narrowing an 8-byte one rounds it
        // to float.
        store_native(to, real_bits(real_value(value, s.size), f->size), f->size);
      } else if (s.type == fld_signed_integer) {
        // The stored type decides the extension, not the local one: a signed byte 0xFE becomes -2
        // in a 4-byte field, an unsigned one 254. A narrower local field keeps the low bytes, so
        // 0x1234 becomes 0x34 in one byte.
        store_native(to, static_cast<uint64_t>(sign_extend(value, s.size)), f->size);
      } else {
        store_native(to, value, f->size);
      }
    }
  }
}
