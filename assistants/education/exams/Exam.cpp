/*
 * Links sections and other children into an exam's tree of plain objects and finds a section by
 * its name. The functions work on the nodes passed in and keep no state between calls.
 */
#include "assistants/education/exams/Exam.h"

#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"

SMART_REGISTER_CLASS(Exam)

SmartPath const Exam::kBase("PAplugins", "Education", "Exams");

// Writes nothing and reports success, since the class has no field of its own.
bool Exam::write(char const*, GOODSinOut&)
{
  return true;
}

void Exam::AddUniqueBelow(xcptref<SmartObject> parent, char const* nodeName, char const* baseName,
                          xcptref<SmartObject> child)
{
  xcptref<SmartObject> node = parent->getChildWithName(nodeName);
  if (!node) {
    node = xcptref<SmartObject>(new SmartObject());
    modify(parent)->addChild(nodeName, node);
  }
  // The first child gets the base name, such as Pool, the next one Pool_0. becomeParentOf needs
  // the name chosen here, so it has to follow.
  XString const name = modify(node)->addUniqueChild(baseName, child);
  node->becomeParentOf(name);
}

void Exam::AddPool(xcptref<SmartObject> exam, xcptref<SmartObject> pool)
{
  AddUniqueBelow(exam, kQuestionPools, kPoolBaseName, pool);
}

xcptref<SmartObject> Exam::GetPool(xcptref<SmartObject> exam, char const* poolName)
{
  xcptref<SmartObject> const pools = exam->getChildWithName(kQuestionPools);
  if (!pools)
    return {};
  for (SmartIterator it = pools->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const pool = it.next(nullptr);
    SmartData name;
    // A section without a name value is passed over.
    if (pool->get(QuestionPool::kPoolName, name) && name.compare(SmartData(poolName)) == 0)
      return pool;
  }
  return {};
}
