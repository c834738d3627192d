#pragma once

namespace engine {

// How a Rigidbody2D moves. Dynamic bodies are moved by the world and write
// their pose back; kinematic and static ones follow their transforms.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace engine
