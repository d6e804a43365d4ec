// Placeholder translation unit of the compiled game until its descriptor lands.
namespace delvanix_game {
int placeholder() { return 0; }
}  // namespace delvanix_game
