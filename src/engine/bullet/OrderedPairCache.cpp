/*
 * Sorts the pairs of Bullet's hashed pair cache by their proxies' ids and repairs the hash chains
 * to match. Additions and removals set a flag that Order clears.
 */
#include "engine/bullet/OrderedPairCache.h"

#include <algorithm>
#include <numeric>

namespace {
bool Before(const btBroadphasePair& a, const btBroadphasePair& b) {
    // Bullet stores a pair with its lower id first, so the two ids name a pair once.
    int a0 = a.m_pProxy0->getUid(), b0 = b.m_pProxy0->getUid();
    return a0 != b0 ? a0 < b0 : a.m_pProxy1->getUid() < b.m_pProxy1->getUid();
}
}  // namespace

btBroadphasePair* OrderedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0,
                                                       btBroadphaseProxy* proxy1) {
    int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // A pair that is refused or already stored leaves the count as it was, so it asks for no sort.
    if (getNumOverlappingPairs() != before) changed_ = true;
    return pair;
}

void* OrderedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
    // A removal moves the last pair into the gap.
    changed_ = true;
    return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

void OrderedPairCache::Order() {
    if (!changed_) return;
    changed_ = false;
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    const int n = pairs.size();
    bool inOrder = true;
    // Pairs that are still in order need no rebuild, and one pass over neighbours finds that out.
    for (int i = 1; i < n && inOrder; ++i) inOrder = !Before(pairs[i], pairs[i - 1]);
    if (inOrder) return;

    order_.resize(static_cast<std::size_t>(n));
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(),
              [&](int a, int b) { return Before(pairs[a], pairs[b]); });
    // The hash chains name pairs by their index in the array: the same chains, renumbered.
    position_.resize(static_cast<std::size_t>(n));
    // order_ gives the old index for each new place, and position_ is its inverse. Old pairs C, A,
    // B give order_ 1, 2, 0 and position_ 2, 0, 1, so a link to old index 0 becomes 2.
    for (int k = 0; k < n; ++k) position_[static_cast<std::size_t>(order_[k])] = k;
    auto renumber = [&](int index) {
        return index == BT_NULL_PAIR ? BT_NULL_PAIR : position_[static_cast<std::size_t>(index)];
    };
    for (int h = 0; h < m_hashTable.size(); ++h) m_hashTable[h] = renumber(m_hashTable[h]);
    next_.assign(static_cast<std::size_t>(n), BT_NULL_PAIR);
    // The link moves with its pair and its target is renumbered. It goes through next_ because
    // writing straight into m_next would overwrite links not yet read.
    for (int i = 0; i < n; ++i) next_[static_cast<std::size_t>(position_[i])] = renumber(m_next[i]);
    for (int k = 0; k < n; ++k) m_next[k] = next_[static_cast<std::size_t>(k)];

    sorted_.resize(n);
    for (int k = 0; k < n; ++k) sorted_[k] = pairs[order_[static_cast<std::size_t>(k)]];
    for (int k = 0; k < n; ++k) pairs[k] = sorted_[k];
}
