#pragma once

#include <memory>
#include <vector>

// Keeps released analysis records (and the capacity of their card lists) for reuse, so that
// re-analysing a hand allocates nothing once the pool is warm. One pool per seat and record
// type; used only by the thread that runs that seat.
template <class Record>
class RecordPool {
public:
    // A cleared record: a recycled one when available, else a new one.
    std::unique_ptr<Record> acquire() {
        if (spare.empty()) return std::make_unique<Record>();
        std::unique_ptr<Record> record = std::move(spare.back());
        spare.pop_back();
        return record;
    }

    // Takes a record back; null is ignored. The caller has emptied any records it owns.
    void release(std::unique_ptr<Record> record) {
        if (!record) return;
        record->clear();
        spare.push_back(std::move(record));
    }

    std::size_t getSpareCount() const { return spare.size(); }

private:
    std::vector<std::unique_ptr<Record>> spare;
};
