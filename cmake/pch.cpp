// Compiles the shared precompiled headers once (see QaltaTargets.cmake).
int main() {
    return 0;
}
