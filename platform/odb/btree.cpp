#include "platform/odb/btree.h"

#include "platform/odb/builtin_fields.h"
#include "platform/odb/storage.h"
#include "platform/odb/wire.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// One page of a B_tree. A leaf holds members in key order; an inner page holds its children,
// each with the last member of the child's subtree, which guides the search. The slots are the
// page's varying tail of references: leaf slot i is member i; inner slots 2i and 2i + 1 are
// child i and its last member.
class B_page final : public object
{
public:
  static class_descriptor self_class;
  static constexpr size_t max_members = 64;  // of a leaf
  static constexpr size_t max_children = 64; // of an inner page

  uint32_t n = 0;     // members of a leaf, children of an inner page
  uint32_t level = 0; // 0 for a leaf

  B_page(uint32_t level, size_t slots) : object(self_class, slots), level(level) {}
  B_page(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
    : object(handle, descriptor, n_varying)
  {
  }
  ~B_page() override;

  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
  {
    return new (descriptor, n_varying) B_page(handle, descriptor, n_varying);
  }

  object_handle** slots()
  {
    return reinterpret_cast<object_handle**>(reinterpret_cast<char*>(this) + sizeof(B_page));
  }
  size_t room() const { return cls->varying_count(size); }
  bool is_leaf() const { return level == 0; }
  size_t used_slots() const { return is_leaf() ? n : 2 * size_t(n); }
  size_t most_slots() const { return is_leaf() ? max_members : 2 * max_children; }
};

namespace {

field_descriptor* page_fields()
{
  field_descriptor* list = nullptr;
  list = add_field(list, "n", sizeof(uint32_t), 1, ODB_OFFSET_OF(B_page, n), fld_unsigned_integer);
  list = add_field(list, "level", sizeof(uint32_t), 1, ODB_OFFSET_OF(B_page, level),
                   fld_unsigned_integer);
  list = add_field(list, "slots", sizeof(object_handle*), 0, sizeof(B_page), fld_reference);
  return list;
}

} // namespace

class_descriptor B_page::self_class("B_page", sizeof(B_page), &pessimistic_scheme, &B_page::loader,
                                    page_fields(), &object::self_class, 0);

B_page::~B_page()
{
  monitor_section locked(object_monitor::global_cs);
  object_handle** slot = slots();
  for (size_t i = 0, end = room(); i < end; ++i) {
    if (slot[i])
      object_handle::release(slot[i]);
  }
}

// The steps of one B_tree operation. It holds the object monitor and an access to the tree for
// its whole length, so the locks it takes on pages and members stay with the transaction and
// the images it works on stay resident.
class B_tree_operation
{
public:
  B_tree_operation(B_tree const* target, bool for_write)
    : locked(object_monitor::global_cs), self(target->hnd),
      tree(static_cast<B_tree*>(object_access::begin(self, for_write, counted))), write(for_write)
  {
  }
  ~B_tree_operation() noexcept(false) { object_access::end(self, tree->mop, write, counted, exceptions); }

  ref<set_member> find_ge(std::string const& key);
  void insert(object_handle* member);
  void remove(object_handle* member);
  void iterate(set_owner::member_fn fn, void const* argument);

private:
  struct split
  {
    object_handle* right = nullptr;     // the new right page, counted once for the caller
    object_handle* right_last = nullptr;
  };

  template<class T>
  static T* lock(object_handle* handle, bool for_write)
  {
    return static_cast<T*>(object_access::lock(handle, for_write));
  }
  static B_page* read_page(object_handle* h) { return checked(lock<B_page>(h, false)); }
  static B_page* write_page(object_handle* h) { return checked(lock<B_page>(h, true)); }
  // A stored page whose count does not fit its slots is refused rather than read past its end.
  static B_page* checked(B_page* page)
  {
    if (page->n > page->room() / (page->is_leaf() ? 1 : 2) || page->level > 64)
      throw odb_error("A page of a set is damaged");
    return page;
  }
  static set_member* read_member(object_handle* h) { return lock<set_member>(h, false); }
  static set_member* write_member(object_handle* h) { return lock<set_member>(h, true); }
  // A member of this tree read without a lock of its own: its key never changes, and its links
  // change only under the write lock of the tree, which an operation that reads them holds.
  static set_member* tree_member(object_handle* h);

  static bool is_absent(object_handle* handle)
  {
    return handle && !handle->is_resident() && handle->is_persistent();
  }
  static void preload(std::vector<object_handle*> const& handles);
  static void preload_members(B_page* page);
  static void put(object_handle*& slot, object_handle* handle);
  // A member of page against key; the first absent member met brings in the whole page.
  int compare(B_page* page, object_handle* member, std::string const& key);
  // The first position whose key is greater than (or not less than) key.
  size_t upper_bound(B_page* page, std::string const& key);
  size_t lower_bound(B_page* page, std::string const& key);
  object_handle* member_key_at(B_page* page, size_t i);
  static object_handle* last_of(B_page* page);

  B_page* with_room(object_handle* page_handle, size_t slots);
  object_handle* new_page(uint32_t level, size_t slots);
  // With at_end (the key is not less than the last member's) the member goes down the last
  // entries, without a search: the order in which children are added and imported.
  split insert_into(object_handle* page_handle, object_handle* member, std::string const& key,
                    bool at_end);
  split split_page(object_handle* page_handle);
  void link(object_handle* before, object_handle* member, object_handle* after);
  bool remove_from(object_handle* page_handle, object_handle* member, std::string const& key);
  void walk(object_handle* page_handle, set_owner::member_fn fn, void const* argument);

  monitor_section locked;
  object_handle* self;
  bool counted = true; // set by the begin of the tree's access, before `tree`
  B_tree* tree;
  bool write;
  int exceptions = std::uncaught_exceptions();
};

void B_tree_operation::preload(std::vector<object_handle*> const& handles)
{
  for (object_handle* handle : handles) {
    if (is_absent(handle)) {
      std::vector<object_handle*> list(handles);
      handle->storage->load(list.data(), list.size(), obj_storage::lof_none);
      return;
    }
  }
}

// The members of a page in one request, asked for when a search meets the first absent one: a
// page whose members are all resident (every insertion but the first into a page of the
// transaction) costs neither a request nor a walk over its members.
void B_tree_operation::preload_members(B_page* page)
{
  object_handle** slot = page->slots();
  size_t const step = page->is_leaf() ? 1 : 2;
  size_t const first = page->is_leaf() ? 0 : 1;
  std::vector<object_handle*> members;
  members.reserve(page->n);
  for (size_t i = 0; i < page->n; ++i)
    members.push_back(slot[first + step * i]);
  preload(members);
}

void B_tree_operation::put(object_handle*& slot, object_handle* handle)
{
  if (handle)
    ++handle->count;
  object_handle* previous = slot;
  slot = handle;
  if (previous)
    object_handle::release(previous);
}

set_member* B_tree_operation::tree_member(object_handle* h)
{
  // The session's server lock keeps the image current; another session that changed the member
  // has taken it away, and asking again brings the new image.
  if (h->is_persistent())
    h->storage->lock_for_read(h);
  if (!h->is_resident()) {
    if (!h->is_persistent())
      throw odb_error("A member of a set is no longer available");
    h->storage->load(h, obj_storage::lof_none);
  }
  return static_cast<set_member*>(h->obj);
}

int B_tree_operation::compare(B_page* page, object_handle* member, std::string const& key)
{
  if (is_absent(member))
    preload_members(page);
  return tree_member(member)->compare(key.data(), key.size());
}

object_handle* B_tree_operation::member_key_at(B_page* page, size_t i)
{
  return page->is_leaf() ? page->slots()[i] : page->slots()[2 * i + 1];
}

size_t B_tree_operation::upper_bound(B_page* page, std::string const& key)
{
  size_t low = 0;
  size_t high = page->n;
  while (low < high) {
    size_t const middle = (low + high) / 2;
    if (compare(page, member_key_at(page, middle), key) <= 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

size_t B_tree_operation::lower_bound(B_page* page, std::string const& key)
{
  size_t low = 0;
  size_t high = page->n;
  while (low < high) {
    size_t const middle = (low + high) / 2;
    if (compare(page, member_key_at(page, middle), key) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

object_handle* B_tree_operation::last_of(B_page* page)
{
  return page->n == 0 ? nullptr : page->slots()[page->used_slots() - 1];
}

object_handle* B_tree_operation::new_page(uint32_t level, size_t slots)
{
  return (new (B_page::self_class, slots) B_page(level, slots))->hnd;
}

// A page that is full moves to a larger image under the same identity; one that has reached the
// largest size splits instead (the caller's business).
B_page* B_tree_operation::with_room(object_handle* page_handle, size_t slots)
{
  B_page* page = static_cast<B_page*>(page_handle->obj);
  if (page->room() >= slots)
    return page;
  size_t const room = std::max(slots, std::min(2 * page->room(), page->most_slots() + 2));
  B_page* larger = new (B_page::self_class, room) B_page(page->level, room);
  size_t const used = page->used_slots();
  std::memcpy(larger->slots(), page->slots(), used * sizeof(object_handle*));
  std::memset(page->slots(), 0, used * sizeof(object_handle*));
  larger->n = page->n;
  page->n = 0;
  larger->mop = page->mop;
  page->become(larger);
  return larger;
}

B_tree_operation::split B_tree_operation::split_page(object_handle* page_handle)
{
  B_page* left = static_cast<B_page*>(page_handle->obj);
  size_t const per_entry = left->is_leaf() ? 1 : 2;
  size_t const keep = left->n / 2;
  size_t const moved = left->n - keep;
  object_handle* right_handle = new_page(left->level, left->most_slots() + 2);
  B_page* right = static_cast<B_page*>(right_handle->obj);
  std::memcpy(right->slots(), left->slots() + keep * per_entry,
              moved * per_entry * sizeof(object_handle*));
  std::memset(left->slots() + keep * per_entry, 0, moved * per_entry * sizeof(object_handle*));
  right->n = static_cast<uint32_t>(moved);
  left->n = static_cast<uint32_t>(keep);
  ++right_handle->count;
  return split{right_handle, last_of(right)};
}

void B_tree_operation::link(object_handle* before, object_handle* member, object_handle* after)
{
  set_member* m = write_member(member);
  m->prev = ref<set_member>(before);
  m->next = ref<set_member>(after);
  m->owner = ref<set_owner>(tree);
  if (before)
    write_member(before)->next = ref<set_member>(member);
  else
    tree->first = ref<set_member>(member);
  if (after)
    write_member(after)->prev = ref<set_member>(member);
  else
    tree->last = ref<set_member>(member);
}

B_tree_operation::split B_tree_operation::insert_into(object_handle* page_handle,
                                                      object_handle* member, std::string const& key,
                                                      bool at_end)
{
  B_page* page = write_page(page_handle);
  if (page->is_leaf()) {
    size_t const at = at_end ? page->n : upper_bound(page, key);
    object_handle* before = at > 0 ? page->slots()[at - 1] : nullptr;
    object_handle* after = at < page->n ? page->slots()[at] : nullptr;
    if (is_absent(before) || is_absent(after))
      preload_members(page);
    if (!before && after)
      before = tree_member(after)->prev.get_handle();
    if (!after && before)
      after = tree_member(before)->next.get_handle();
    link(before, member, after);
    page = with_room(page_handle, page->n + 1u);
    object_handle** slot = page->slots();
    std::memmove(slot + at + 1, slot + at, (page->n - at) * sizeof(object_handle*));
    slot[at] = nullptr;
    put(slot[at], member);
    ++page->n;
  } else {
    // The first child whose last key is greater: the new member goes after every equal key.
    size_t child = at_end ? page->n : upper_bound(page, key);
    if (child == page->n)
      child = page->n - 1;
    object_handle* child_handle = page->slots()[2 * child];
    split grown = insert_into(child_handle, member, key, at_end);
    page = static_cast<B_page*>(page_handle->obj);
    put(page->slots()[2 * child + 1], last_of(static_cast<B_page*>(child_handle->obj)));
    if (grown.right) {
      page = with_room(page_handle, 2 * (page->n + 1u));
      object_handle** slot = page->slots();
      size_t const at = 2 * (child + 1);
      std::memmove(slot + at + 2, slot + at, (2 * page->n - at) * sizeof(object_handle*));
      slot[at] = grown.right; // takes over the count that the split gave
      slot[at + 1] = nullptr;
      put(slot[at + 1], grown.right_last);
      ++page->n;
    }
  }
  size_t const most = page->is_leaf() ? B_page::max_members : B_page::max_children;
  return page->n > most ? split_page(page_handle) : split{};
}

void B_tree_operation::insert(object_handle* member)
{
  set_member* m = tree_member(member);
  if (m->owner.get_handle())
    throw odb_error("A member of a set cannot be inserted into another one");
  std::string const key(m->key_bytes(), m->key_length());
  if (!tree->root) {
    size_t const first_room = std::clamp<size_t>(tree->page, 4, B_page::max_members);
    object_handle* leaf = new_page(0, first_room);
    tree->root = ref<B_page>(leaf);
    tree->height = 1;
  }
  object_handle* root = tree->root.get_handle();
  // Only a resident last member is asked: loading it alone would cost more than the search.
  object_handle* last = tree->last.get_handle();
  bool const at_end =
    last && !is_absent(last) && tree_member(last)->compare(key.data(), key.size()) <= 0;
  split grown = insert_into(root, member, key, at_end);
  if (grown.right) {
    B_page* old_root = static_cast<B_page*>(root->obj);
    object_handle* top = new_page(old_root->level + 1, 2 * B_page::max_children + 2);
    B_page* page = static_cast<B_page*>(top->obj);
    put(page->slots()[0], root);
    put(page->slots()[1], last_of(old_root));
    page->slots()[2] = grown.right;
    put(page->slots()[3], grown.right_last);
    page->n = 2;
    tree->root = ref<B_page>(top);
    ++tree->height;
  }
  ++tree->n_members;
}

// Searches from the first member with the key onwards, crossing into the next pages while the
// keys stay equal, for that very member.
bool B_tree_operation::remove_from(object_handle* page_handle, object_handle* member,
                                   std::string const& key)
{
  B_page* page = write_page(page_handle);
  if (page->is_leaf()) {
    for (size_t at = lower_bound(page, key); at < page->n; ++at) {
      object_handle** slot = page->slots();
      if (slot[at] == member) {
        put(slot[at], nullptr);
        std::memmove(slot + at, slot + at + 1, (page->n - at - 1) * sizeof(object_handle*));
        slot[page->n - 1] = nullptr;
        --page->n;
        return true;
      }
      if (compare(page, slot[at], key) != 0)
        return false;
    }
    return false;
  }
  for (size_t child = lower_bound(page, key); child < page->n; ++child) {
    object_handle* child_handle = page->slots()[2 * child];
    if (remove_from(child_handle, member, key)) {
      page = static_cast<B_page*>(page_handle->obj);
      object_handle** slot = page->slots();
      B_page* emptied = static_cast<B_page*>(child_handle->obj);
      if (emptied->n == 0) {
        put(slot[2 * child], nullptr);
        put(slot[2 * child + 1], nullptr);
        std::memmove(slot + 2 * child, slot + 2 * child + 2,
                     (2 * page->n - 2 * child - 2) * sizeof(object_handle*));
        slot[2 * page->n - 2] = nullptr;
        slot[2 * page->n - 1] = nullptr;
        --page->n;
      } else {
        put(slot[2 * child + 1], last_of(emptied));
      }
      return true;
    }
    if (compare(page, page->slots()[2 * child + 1], key) != 0)
      return false;
  }
  return false;
}

void B_tree_operation::remove(object_handle* member)
{
  set_member* m = tree_member(member);
  if (m->owner.get_handle() != self || !tree->root)
    return;
  std::string const key(m->key_bytes(), m->key_length());
  if (!remove_from(tree->root.get_handle(), member, key))
    return;
  m = write_member(member);
  object_handle* before = m->prev.get_handle();
  object_handle* after = m->next.get_handle();
  if (before)
    write_member(before)->next = ref<set_member>(after);
  else
    tree->first = ref<set_member>(after);
  if (after)
    write_member(after)->prev = ref<set_member>(before);
  else
    tree->last = ref<set_member>(before);
  m->prev = nullptr;
  m->next = nullptr;
  m->owner = nullptr;
  --tree->n_members;

  // A root with one child hands its place to the child; a tree without members keeps an empty
  // leaf as its root.
  for (;;) {
    B_page* root = static_cast<B_page*>(tree->root.get_handle()->obj);
    if (root->is_leaf() || root->n > 1)
      break;
    if (root->n == 0) {
      tree->root = ref<B_page>(new_page(0, 4));
      tree->height = 1;
      break;
    }
    tree->root = ref<B_page>(root->slots()[0]);
    --tree->height;
  }
}

ref<set_member> B_tree_operation::find_ge(std::string const& key)
{
  object_handle* page_handle = tree->root.get_handle();
  while (page_handle) {
    B_page* page = read_page(page_handle);
    size_t const at = lower_bound(page, key);
    if (at == page->n)
      return nullptr;
    if (page->is_leaf())
      return ref<set_member>(page->slots()[at]);
    page_handle = page->slots()[2 * at];
  }
  return nullptr;
}

void B_tree_operation::walk(object_handle* page_handle, set_owner::member_fn fn,
                            void const* argument)
{
  B_page* page = read_page(page_handle);
  std::vector<object_handle*> entries;
  for (size_t i = 0; i < page->n; ++i)
    entries.push_back(page->slots()[page->is_leaf() ? i : 2 * i]);
  preload(entries);
  if (!page->is_leaf()) {
    for (object_handle* child : entries)
      walk(child, fn, argument);
    return;
  }
  std::vector<object_handle*> targets;
  for (object_handle* member : entries)
    targets.push_back(read_member(member)->obj.get_handle());
  preload(targets);
  for (object_handle* member : entries)
    fn(ref<set_member>(member), argument);
}

void B_tree_operation::iterate(set_owner::member_fn fn, void const* argument)
{
  if (object_handle* root = tree->root.get_handle())
    walk(root, fn, argument);
}

field_descriptor* B_tree::describe_fields()
{
  field_descriptor* list = nullptr;
  list = add_field(list, "root", sizeof(object_handle*), 1, ODB_OFFSET_OF(B_tree, root),
                   fld_reference);
  list = add_field(list, "height", sizeof(uint32_t), 1, ODB_OFFSET_OF(B_tree, height),
                   fld_unsigned_integer);
  list = add_field(list, "page", sizeof(uint32_t), 1, ODB_OFFSET_OF(B_tree, page),
                   fld_unsigned_integer);
  return list;
}

class_descriptor B_tree::self_class("B_tree", sizeof(B_tree), &pessimistic_scheme, &B_tree::loader,
                                    describe_fields(), &set_owner::self_class, 0);

B_tree::B_tree(class_descriptor& descriptor, ref<object> const& owner, int page)
  : set_owner(descriptor, owner), height(0), page(static_cast<uint32_t>(page))
{
}

B_tree::B_tree(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
  : set_owner(handle, descriptor, n_varying), height(0), page(146)
{
}

object* B_tree::loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
{
  return new (descriptor, n_varying) B_tree(handle, descriptor, n_varying);
}

ref<B_tree> B_tree::create(ref<object> const& owner, int page)
{
  return ref<B_tree>(new B_tree(self_class, owner, page));
}

ref<set_member> B_tree::find(char const* key) const
{
  std::string const wanted(key ? key : "");
  B_tree_operation operation(this, false);
  ref<set_member> found = operation.find_ge(wanted);
  if (found && found->compare(wanted.data(), wanted.size()) != 0)
    return nullptr;
  return found;
}

ref<set_member> B_tree::findGE(char const* key) const
{
  B_tree_operation operation(this, false);
  return operation.find_ge(key ? key : "");
}

ref<set_member> B_tree::insert(char const* key, ref<object> const& obj)
{
  ref<set_member> member = set_member::create(obj, key);
  insert(member);
  return member;
}

void B_tree::insert(ref<set_member> const& member)
{
  if (!member)
    throw odb_error("Null reference inserted into a set");
  B_tree_operation operation(this, true);
  operation.insert(member.get_handle());
}

void B_tree::insert_each(std::function<ref<set_member>()> const& next)
{
  B_tree_operation operation(this, true);
  while (ref<set_member> const member = next())
    operation.insert(member.get_handle());
}

void B_tree::remove(ref<set_member> const& member)
{
  if (!member)
    return;
  B_tree_operation operation(this, true);
  operation.remove(member.get_handle());
}

void B_tree::iterate(member_fn fn, void const* argument) const
{
  B_tree_operation operation(this, false);
  operation.iterate(fn, argument);
}
