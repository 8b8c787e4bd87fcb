#include "pool.h"

void* ZPool::Alloc(int type, int size)
{
    return Process().Alloc(type, size);
}

void ZPool::Free(int type, void* block)
{
    Process().Free(type, block);
}

ZBlockPool& ZPool::Process()
{
    // Never destroyed: pooled records may still be released while the process exits.
    static ZBlockPool* const pool = new ZBlockPool;
    return *pool;
}
