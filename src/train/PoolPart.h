// One row of the pools' configuration: a pool's name, the object it copies and how many copies to start with.
#pragma once

#include <memory>
#include <string>

namespace corvalen {

class ObjectPooling;
class PoolObject;

struct PoolPart {
    std::string name;
    PoolObject* sample = nullptr;  // the object the pool copies (made from a template)
    int count = 0;
    std::shared_ptr<ObjectPooling> ferula;  // the pool built for this row; empty for a row without a template
};

}  // namespace corvalen
