// The game's entry, run by either backend's main once the platform is up.
int BrindlewickMain()
{
    return 0;
}
