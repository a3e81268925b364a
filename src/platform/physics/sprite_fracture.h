#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "platform/scene/behaviour.h"

namespace platform {

class GameObject;
class Rigidbody2D;

// Breaks its object's picture into physical pieces. It goes on an object with a sprite renderer
// and a polygon collider, and brings a rigid body of its own when the object has none.
// PreGenerate cuts the collider's outline into triangles and makes one hidden child per triangle,
// named after the object followed by " piece": the triangle's part of the sprite, a polygon
// collider of the triangle and a rigid body, standing at the triangle's centroid. Explode sets the
// pieces loose where they are, as roots of the scene, and destroys the object.
class SpriteFracture : public Behaviour {
  public:
    struct Settings {
        // Where the pieces draw.
        std::string sortingLayerName = "Default";
        int sortingOrder = 0;
        // The pieces' gravity scale once they are loose.
        float gravityScale = 1;
        CollisionFilter filter;
    };

    Settings settings;
    // Told of every piece as it is made, while it is still hidden.
    std::function<void(GameObject& piece)> onPieceMade;

    // The object's rigid body, brought now if the object has none yet.
    Rigidbody2D& body();

    // Makes the pieces anew from the sprite and the outline as they are now; without either
    // (an error line says which) there are none.
    void PreGenerate();
    // The pieces made and not yet set loose.
    const std::vector<GameObject*>& pieces() const { return pieces_; }
    // Sets the pieces loose, each with an even share of the object's mass, so that a blast
    // throws small and large pieces alike, and with the object's velocity; destroys the object
    // at the end of the frame, pieces or none.
    void Explode();

  protected:
    void Wake() override { body(); }

  private:
    void DropPieces();

    std::vector<GameObject*> pieces_;
};

}  // namespace platform
