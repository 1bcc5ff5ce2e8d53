// Keeps the resource library non-empty until the first resource lands.
namespace zarn { int ResourceLibraryAnchor = 0; }
