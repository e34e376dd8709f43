// Pool growth and hand-out. Copies are made with the engine's templates, keeping the sample's exact name.
#include "train/ObjectPooling.h"

#include "platform/core/Engine.h"
#include "platform/core/Templates.h"
#include "train/PoolObject.h"

namespace corvalen {

void ObjectPooling::Initialize(int count, PoolObject& sample, platform::SceneObject* objects_parent) {
    objects.clear();
    objectsParent = objects_parent;
    for (int i = 0; i < count; ++i) {
        AddObject(sample, objects_parent);
    }
}

PoolObject* ObjectPooling::AddObject(PoolObject& sample, platform::SceneObject* objects_parent) {
    platform::SceneObject* copy = platform::Templates::Of(sample.GetEngine()).Copy(sample.Object(), objects_parent);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetName(sample.Object().Name());
    PoolObject* pooled = copy->GetComponent<PoolObject>();
    if (pooled == nullptr) {
        pooled = &copy->AddComponent<PoolObject>();
    }
    objects.push_back({pooled, pooled->Life()});
    copy->SetActive(false);
    return pooled;
}

PoolObject* ObjectPooling::GetObject() {
    PoolObject* first = nullptr;
    for (const Entry& entry : objects) {
        if (!platform::IsAlive(entry.life)) {
            continue;
        }
        if (first == nullptr) {
            first = entry.object;
        }
        if (!entry.object->Object().ActiveInHierarchy()) {
            return entry.object;
        }
    }
    if (first == nullptr) {
        return nullptr;
    }
    // Every copy is in use: grow by one, copying the first entry as it is now.
    return AddObject(*first, objectsParent);
}

std::vector<PoolObject*> ObjectPooling::Objects() const {
    std::vector<PoolObject*> live;
    for (const Entry& entry : objects) {
        if (platform::IsAlive(entry.life)) {
            live.push_back(entry.object);
        }
    }
    return live;
}

}  // namespace corvalen
