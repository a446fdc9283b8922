#pragma once
// The list through which a dataset tells its data sources, and a data source its links, what
// happened. Telling is safe against the observers' own handlers: one that leaves the list while
// others are told is skipped, one that joins is told from the next event on, and an error of one
// observer does not keep the others uninformed (the first error is raised after all were told).
#include <algorithm>
#include <exception>
#include <vector>

namespace qu {

template <typename Observer>
class TObserverList {
public:
    void Add(Observer* observer)
    {
        if (!Contains(observer))
            observers_.push_back(observer);
    }
    void Remove(Observer* observer)
    {
        observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
    }
    bool Contains(const Observer* observer) const
    {
        return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
    }
    // A copy, for a holder that detaches every observer as it goes away.
    std::vector<Observer*> Snapshot() const { return observers_; }

    // Runs tell(observer) for each observer in the list now and still in it when its turn comes.
    template <typename Tell>
    void Notify(Tell&& tell) const
    {
        const std::vector<Observer*> snapshot = observers_;
        std::exception_ptr first;
        for (Observer* observer : snapshot) {
            if (!Contains(observer))
                continue;
            try {
                tell(observer);
            } catch (...) {
                if (!first)
                    first = std::current_exception();
            }
        }
        if (first)
            std::rethrow_exception(first);
    }

private:
    std::vector<Observer*> observers_;
};

} // namespace qu
