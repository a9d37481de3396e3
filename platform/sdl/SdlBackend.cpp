// SDL2 + OpenGL backend.
