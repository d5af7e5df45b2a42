#pragma once

class ResourceStore;

// Registers the object templates of the application core with the resource store.
class CoreTemplates {
public:
    static void Register(ResourceStore& resources);
};
