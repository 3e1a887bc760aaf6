#pragma once
// The frame loop's two calls into the outside services.
namespace platform {

// Once per frame, after MainThread::drain(): ad loading, due notifications,
// finished link launchers.
void updateOutsideServices(float dt);

// At exit, before static teardown: destroys every service, which stops and
// joins their worker threads. Accessing a service afterwards makes a fresh one.
void shutdownOutsideServices();

}  // namespace platform
