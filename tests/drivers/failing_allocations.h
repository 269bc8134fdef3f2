#pragma once

// While an object of this class lives, every allocation through operator new made by the
// thread that created it throws std::bad_alloc, also inside a device library loaded by
// the test. Other threads (the terminal simulator's) allocate as usual.
class FailingAllocations {
public:
    FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();
};
