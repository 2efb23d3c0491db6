/*
 * Supplies an in-memory engine for tests: drawing, audio, links, logs and HTTP requests are
 * recorded, while input, time and HTTP answers come from the test. FakePlatform owns the fakes,
 * publishes raw pointers to them through SetPlatform(), and puts the earlier set back when
 * destroyed. Step() drives a frame in a fixed order: clock, queued input, main-thread queue, scene
 * update, scene render. Touch(), Key() and Wheel() only queue events, and Respond() and Fail()
 * only post completions, so their effects appear at the next Step().
 */
#include "fake_platform.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "platform/utf8.h"

namespace testing_support {

namespace fs = std::filesystem;
using namespace platform;

// ---- Drawing -------------------------------------------------------------------------------------

DrawRecord::DrawRecord(const DrawRecord& other) {
  *this = other;
}

// The copy constructor delegates here, so both kinds of copy re-aim the pointers. As the class
// declares its own copies it has no implicit move, and a growing DrawFrame relocates its records
// through this code too.
DrawRecord& DrawRecord::operator=(const DrawRecord& other) {
  kind = other.kind;
  triangles = other.triangles;
  vertices = other.vertices;
  indices = other.indices;
  text = other.text;
  heldTexture = other.heldTexture;
  // After the member copy, triangles still points at the other record's arrays (or at the
  // submitter's). Without these two lines it would dangle once that source is gone.
  triangles.vertices = vertices.data();
  triangles.indices = indices.data();
  return *this;
}

std::string DrawRecord::TexturePath() const {
  return kind == Kind::Triangles && triangles.texture ? triangles.texture->Path() : "";
}

std::vector<Vec2> DrawRecord::TransformedPositions() const {
  std::vector<Vec2> out;
  for (const Vertex& v : vertices) out.push_back(triangles.modelView.Apply({v.x, v.y}));
  return out;
}

// Until push_back the record's triangles still holds the caller's pointers; the copy made by
// push_back switches them to the stored vectors. Moving or building the record in place would need
// its own fix-up.
void FakeRenderer::Submit(const TrianglesCommand& command) {
  DrawRecord record;
  record.kind = DrawRecord::Kind::Triangles;
  record.triangles = command;
  // weak_from_this().lock() gives null, rather than throwing, for a texture that no shared_ptr
  // owns.
  if (command.texture) record.heldTexture = command.texture->weak_from_this().lock();
  if (command.vertices) record.vertices.assign(command.vertices, command.vertices + command.vertexCount);
  if (command.indices) record.indices.assign(command.indices, command.indices + command.indexCount);
  Open().push_back(record);
}

void FakeRenderer::Submit(const TextCommand& command) {
  DrawRecord record;
  record.kind = DrawRecord::Kind::Text;
  record.text = command;
  Open().push_back(record);
}

// Starting a frame on demand lets a test submit commands without Step() or BeginFrame().
DrawFrame& FakeRenderer::Open() {
  if (m_frames.empty()) m_frames.emplace_back();
  return m_frames.back();
}

// The reference points into m_frames, so it is good only until the next BeginFrame() or Clear().
const DrawFrame& FakeRenderer::Current() {
  return Open();
}

int FindByTexture(const DrawFrame& frame, const std::string& path) {
  for (size_t i = 0; i < frame.size(); ++i)
    if (frame[i].TexturePath() == path) return static_cast<int>(i);
  return -1;
}

int FindText(const DrawFrame& frame, const std::string& text) {
  for (size_t i = 0; i < frame.size(); ++i)
    if (frame[i].kind == DrawRecord::Kind::Text && frame[i].text.text == text) return static_cast<int>(i);
  return -1;
}

// ---- Textures ------------------------------------------------------------------------------------

void FakeTexture::SetParameters(Filter min, Filter mag, Wrap s, Wrap t) {
  m_min = min, m_mag = mag, m_wrapS = s, m_wrapT = t;
  ++m_parameterCalls;
}

// A texture that is still held wins over the registration, so registering a path again with
// another size shows only after the last holder lets go. A miss leaves an empty weak_ptr in
// m_live, which LiveCount() does not count.
std::shared_ptr<ITexture> FakeTextureCache::AddImage(const std::string& path) {
  m_requests.push_back(path);
  if (auto live = m_live[path].lock()) return live;
  auto it = m_images.find(path);
  if (it == m_images.end()) return nullptr;
  const Image& image = it->second;
  auto texture = std::make_shared<FakeTexture>(path, image.w, image.h, image.format, image.premultiplied);
  m_live[path] = texture;
  return texture;
}

int FakeTextureCache::LiveCount() const {
  return static_cast<int>(
      std::count_if(m_live.begin(), m_live.end(), [](auto& e) { return !e.second.expired(); }));
}

// ---- Text ----------------------------------------------------------------------------------------

FontMetrics FakeFonts::Metrics(const std::string&, float size) {
  float skip = std::round(1.25f * size);
  float ascent = std::round(size);
  return {ascent, ascent - skip, skip};
}

// The advance is rounded before multiplying, so the width of a joined string equals the sum of its
// parts. Size 13 has an advance of 7 (from 6.5), and four code points measure 28.
float FakeFonts::Measure(const std::string&, float size, const std::string& utf8) {
  return std::round(0.5f * size) * static_cast<float>(CountCodePoints(utf8));
}

std::unique_ptr<Label> FakeText::CreateTtf(const TtfConfig& config, const std::string& text, HAlign align,
                                           float maxLineWidth) {
  return std::make_unique<Label>(m_fonts, config, text, align, maxLineWidth);
}

std::unique_ptr<Label> FakeText::CreateSystemFont(const std::string& text, const std::string& font,
                                                  float size, Size dims, HAlign h, VAlign v) {
  TtfConfig config;
  config.fontFile = font;
  config.fontSize = size;
  auto label = std::make_unique<Label>(m_fonts, config, text, h);
  label->SetDimensions(dims.w, dims.h);
  label->SetAlignment(h, v);
  return label;
}

std::unique_ptr<Label> FakeText::CreateBmFont(const std::string&, const std::string&, HAlign, float, Vec2) {
  return nullptr;
}

// ---- Edit box, message boxes, log ----------------------------------------------------------------

FakeEditBox::FakeEditBox(FakeSystemUI& owner, Size size, std::string background)
    : m_owner(owner), m_background(std::move(background)), m_size(size) {
  // The owner keeps a plain pointer that the destructor removes, so the FakeSystemUI must outlive
  // its boxes.
  m_owner.m_boxes.push_back(this);
}

FakeEditBox::~FakeEditBox() {
  auto& boxes = m_owner.m_boxes;
  boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

void FakeEditBox::Render(IRenderer&, const Mat4&) {
  ++m_renders;
}

// Mimics the keyboard, so the limit applies here but not in SetText(). With limit 3 and text "ab",
// typing "c", a newline and "d" appends "c", skips the newline and stops at "d".
void FakeEditBox::Type(const std::string& utf8) {
  if (!m_focus) return;
  size_t count = CountCodePoints(m_text);
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    uint32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters never reach the text
    // The sign is tested first because -1 cast to size_t would become a huge limit; a limit of 0
    // accepts nothing.
    if (m_maxLength >= 0 && count >= static_cast<size_t>(m_maxLength)) break;
    m_text.append(utf8, start, i - start);
    ++count;
  }
}

// UTF-8 is walked from the front to find where the last code point starts, so a multi-byte
// character goes as a whole. For "aé" (3 bytes) last ends at 1, and erase(1) leaves "a".
void FakeEditBox::Backspace() {
  if (!m_focus || m_text.empty()) return;
  size_t last = 0;
  for (size_t i = 0; i < m_text.size();) {
    last = i;
    NextCodePoint(m_text, i);
  }
  m_text.erase(last);
}

void FakeEditBox::PressReturn() {
  if (m_delegate) m_delegate->EditBoxReturn(*this);
}

// The left and top edges belong to the box, the right and bottom ones do not. With top-left (10,
// 100) and size 20 x 30, x runs from 10 to below 30 and y from above 70 to 100.
bool FakeEditBox::Contains(Vec2 p) const {
  return p.x >= m_topLeft.x && p.x < m_topLeft.x + m_size.w && p.y <= m_topLeft.y &&
         p.y > m_topLeft.y - m_size.h;
}

void FakeSystemUI::MessageBox(const std::string& text, const std::string& title) {
  m_messageBoxes.push_back({text, title});
}

void FakeSystemUI::Log(const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts a longer message to 2047 characters plus the terminator.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  m_log.emplace_back(buffer);
  if (m_echo) std::fprintf(stderr, "[log] %s\n", buffer);
}

std::unique_ptr<IEditBox> FakeSystemUI::CreateEditBox(Size size, const std::string& background) {
  return std::make_unique<FakeEditBox>(*this, size, background);
}

bool FakeSystemUI::Logged(const std::string& part) const {
  return std::any_of(m_log.begin(), m_log.end(),
                     [&](const std::string& l) { return l.find(part) != l.npos; });
}

// ---- Clock ---------------------------------------------------------------------------------------

void FakeClock::AdvanceSeconds(double seconds) {
  // Frames of 1/60 s add up exactly: the step total is kept, not the rounded nanoseconds.
  m_stepped += seconds;
  // AdvanceMonotonic() shifts the base as well, so this recomputation keeps such jumps. Three
  // steps of 1/60 s give 50,000,000 ns, where rounding each step would give 50,000,001.
  m_monotonic = m_monotonicBase + static_cast<int64_t>(std::llround(m_stepped * 1e9));
  m_wallFraction += seconds;
  // Whole seconds move to m_wall and the rest waits for later steps: 0.75 + 0.5 adds 1 and keeps
  // 0.25.
  double whole = std::floor(m_wallFraction);
  m_wall += static_cast<int64_t>(whole);
  m_wallFraction -= whole;
}

// ---- Application ---------------------------------------------------------------------------------

void FakeApplication::AddNode(INode& node) {
  // Adding a node twice has no effect; it keeps its first place in the render order.
  if (std::find(m_nodes.begin(), m_nodes.end(), &node) == m_nodes.end()) m_nodes.push_back(&node);
}

void FakeApplication::RemoveNode(INode& node) {
  m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), &node), m_nodes.end());
}

void FakeApplication::RenderNodes(IRenderer& renderer, const Mat4& parent) {
  // This walks the live vector, so a node must not add or remove nodes from its Render().
  for (INode* node : m_nodes) node->Render(renderer, parent);
}

// rfind with position 0 can match only at the start, which makes it a prefix test. It is
// case-sensitive, and a refused link is not recorded.
bool FakeApplication::OpenURL(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (url.rfind(scheme, 0) == 0) {
      m_urls.push_back(url);
      return true;
    }
  return false;
}

std::string FakeApplication::Gpu(GpuString which) const {
  switch (which) {
    case GpuString::Extensions:
      return "GL_OES_compressed_ETC1_RGB8_texture";
    case GpuString::Vendor:
      return "SDL";
    case GpuString::Renderer:
      return "fake";
    case GpuString::Version:
      return "0";
  }
  return "";
}

// ---- Input ---------------------------------------------------------------------------------------

void FakeInput::AddListener(IInputListener& listener, int fixedPriority) {
  // Removing first keeps one entry per listener, so adding it again just changes its priority.
  RemoveListener(listener);
  // upper_bound goes past equal priorities, so equals hear events in the order they were added: a
  // new 0 among -1, 0, 0, 5 lands at index 3.
  auto at = std::upper_bound(m_listeners.begin(), m_listeners.end(), fixedPriority,
                             [](int p, const Entry& e) { return p < e.priority; });
  m_listeners.insert(at, {&listener, fixedPriority});
}

void FakeInput::RemoveListener(IInputListener& listener) {
  std::erase_if(m_listeners, [&](const Entry& e) { return e.listener == &listener; });
}

// Answers true when a box consumed the event, which then reaches no listener. A touch is consumed
// only inside a visible box, a key by a visible focused box even if the key does nothing there;
// wheel events pass through.
bool FakeInput::ToEditBox(const Event& event, const std::vector<FakeEditBox*>& boxes) {
  for (FakeEditBox* box : boxes) {
    if (!box->IsVisible()) continue;
    if (event.kind == Event::Kind::Touch) {
      bool inside = box->Contains(event.touch.location);
      // A touch that begins outside takes the focus away and still travels on to the listeners.
      if (event.phase == TouchPhase::Began) box->Focus(inside);
      if (inside) return true;
    } else if (event.kind == Event::Kind::Key && box->HasFocus()) {
      if (event.down && event.code == key::Enter) box->PressReturn();
      if (event.down && event.code == key::Backspace) box->Backspace();
      if (event.down && event.code == key::Back) box->Focus(false);
      // Returning at once matters: the delegate called by PressReturn() may destroy a box, which
      // changes the vector being walked.
      return true;
    }
  }
  return false;
}

// Runs until the queue is empty, so events queued by a listener are delivered in the same call.
// Every listener hears an event that no box took; none can swallow it.
void FakeInput::Deliver(const std::vector<FakeEditBox*>& boxes) {
  while (!m_queue.empty()) {
    Event event = m_queue.front();
    m_queue.pop_front();
    if (ToEditBox(event, boxes)) continue;
    // A copy: listeners may add or remove listeners while hearing an event.
    std::vector<Entry> listeners = m_listeners;
    for (const Entry& entry : listeners) {
      // Skips a listener that an earlier one removed during this event, since it may no longer
      // exist. One added meanwhile is not in the copy and starts with the next event.
      if (std::none_of(m_listeners.begin(), m_listeners.end(),
                       [&](const Entry& e) { return e.listener == entry.listener; }))
        continue;
      switch (event.kind) {
        case Event::Kind::Touch:
          entry.listener->OnTouches(event.phase, {event.touch});
          break;
        case Event::Kind::Key:
          entry.listener->OnKey(event.code, event.down);
          break;
        case Event::Kind::Wheel:
          entry.listener->OnMouseScroll(0, event.wheel);
          break;
      }
    }
  }
}

// ---- Audio ---------------------------------------------------------------------------------------

void FakeAudio::PlayMusic(const std::string& path, bool loop) {
  Record("PlayMusic " + path + (loop ? " loop=1" : " loop=0"));
  m_musicPath = path;
  // A missing file counts as not playing, though the call and the path are still recorded.
  m_musicPlaying = m_files.Exists(path);
}

void FakeAudio::StopMusic() {
  Record("StopMusic");
  m_musicPlaying = false;
}

void FakeAudio::SetMusicVolume(float volume) {
  char text[64];
  std::snprintf(text, sizeof text, "SetMusicVolume %.2f", volume);
  Record(text);
  m_volume = volume;
}

unsigned FakeAudio::PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  char text[128];
  // Only the numbers go through the fixed buffer; the path is joined as a string, so its length
  // does not matter.
  std::snprintf(text, sizeof text, " loop=%d pitch=%.2f pan=%.2f gain=%.2f", loop ? 1 : 0, pitch, pan, gain);
  Record("PlayEffect " + path + text);
  // Ids start at 1 and a miss uses none up: found, missing, found gives 1, 0, 2.
  return m_files.Exists(path) ? m_nextEffect++ : 0;
}

// ---- HTTP ----------------------------------------------------------------------------------------

struct FakeHttp::State {
  std::function<void(const HttpResponse*)> done;
  // Shared with the posted completion, so a cancel still reaches it after the map entry is gone.
  bool cancelled = false;
};

// Nothing is sent: the request waits in m_requests until the test answers it or the code cancels
// it.
HttpHandle FakeHttp::SendImmediate(HttpRequest request, std::function<void(const HttpResponse*)> done) {
  HttpHandle handle = m_next++;
  m_requests.push_back({handle, std::move(request), false, false});
  auto state = std::make_shared<State>();
  state->done = std::move(done);
  m_states[handle] = state;
  return handle;
}

void FakeHttp::Cancel(HttpHandle handle) {
  if (Request* r = Find(handle)) r->cancelled = true;
  auto it = m_states.find(handle);
  if (it != m_states.end()) {
    // The state stays in the map after an answer, so cancelling between Respond() and the next
    // Step() still silences the callback.
    it->second->cancelled = true;
    m_states.erase(it);
  }
}

std::vector<HttpHandle> FakeHttp::Pending() const {
  std::vector<HttpHandle> out;
  for (const Request& r : m_requests)
    if (!r.cancelled && !r.answered) out.push_back(r.handle);
  return out;
}

void FakeHttp::Respond(HttpHandle handle, long code, const std::string& body) {
  auto response = std::make_unique<HttpResponse>();
  response->code = code;
  response->body.assign(body.begin(), body.end());
  Complete(handle, std::move(response));
}

// A null response is how the callback learns of a failure; an HTTP error code sent with Respond()
// still arrives as a response.
void FakeHttp::Fail(HttpHandle handle) {
  Complete(handle, nullptr);
}

void FakeHttp::Complete(HttpHandle handle, std::unique_ptr<HttpResponse> response) {
  Request* r = Find(handle);
  auto it = m_states.find(handle);
  // Unknown, cancelled and already answered handles are ignored, so a callback is posted at most
  // once.
  if (!r || r->cancelled || r->answered || it == m_states.end()) return;
  r->answered = true;
  std::shared_ptr<State> state = it->second;
  // Shared ownership keeps the response alive until the queue runs the lambda and leaves the
  // lambda copyable. The callback gets a plain pointer, so it must copy what it wants to keep.
  std::shared_ptr<HttpResponse> shared(std::move(response));
  m_mainThread.Post([state, shared] {
    if (!state->cancelled && state->done) state->done(shared.get());
  });
}

// The pointer goes into m_requests and is invalid after the next SendImmediate().
FakeHttp::Request* FakeHttp::Find(HttpHandle handle) {
  for (Request& r : m_requests)
    if (r.handle == handle) return &r;
  return nullptr;
}

// ---- The whole set -------------------------------------------------------------------------------

namespace {

// Answers with a trailing slash, so callers can append names directly. An error from
// create_directories is not checked here, because mkdtemp then fails and aborts the test run.
std::string MakeRoot() {
  const char* base = getenv("MENAGERIE_TEST_TMP");
  std::string dir = base && base[0] ? base : "/tmp";
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string pattern = dir + "/fake-XXXXXX";
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) {
    std::fprintf(stderr, "FakePlatform: cannot make a directory under %s\n", dir.c_str());
    std::abort();
  }
  return std::string(buffer.data()) + "/";
}

}  // namespace

// The previous set is saved before Install() replaces it. The file system needs the root, and the
// audio fake needs the file system, which fixes the order below.
FakePlatform::FakePlatform(uint32_t seed) : m_previous(P()), m_root(MakeRoot()), m_random(seed) {
  std::error_code ec;
  fs::create_directories(m_root + "package", ec);
  m_files = std::make_unique<PosixFileSystem>(PosixFileSystem::HomeLayout(m_root + "package", m_root),
                                              MENAGERIE_PACKAGE_NAME);
  m_audio = std::make_unique<FakeAudio>(*m_files);
  m_http = std::make_unique<FakeHttp>(m_mainThread);
  m_httpInUse = m_http.get();
  Install();
}

// The earlier set returns before the members die, so the platform never points at destroyed fakes.
// Nested FakePlatforms must end in reverse order, as each restores the set it found.
FakePlatform::~FakePlatform() {
  m_mainThread.Clear();
  SetPlatform(m_previous);
  std::error_code ec;
  fs::remove_all(m_root, ec);
}

// Rebuilds the complete set from the current members, so call it after changing m_audioAvailable
// or m_httpInUse.
void FakePlatform::Install() {
  Platform set;
  set.app = &m_app;
  set.textures = &m_textures;
  set.text = &m_text;
  set.ui = &m_ui;
  set.input = &m_input;
  set.audio = m_audioAvailable ? m_audio.get() : nullptr;
  set.files = m_files.get();
  set.http = m_httpInUse;
  set.mainThread = &m_mainThread;
  set.random = &m_random;
  set.clock = &m_clock;
  SetPlatform(set);
}

// End() is checked only between frames: if the third frame of Step(5) requests it, that frame
// finishes and the answer is 3. The request count is never reset, so later calls run nothing and
// answer 0.
int FakePlatform::Step(int frames, double dt) {
  int ran = 0;
  for (; ran < frames && m_app.EndRequests() == 0; ++ran) {
    m_clock.AdvanceSeconds(dt);
    m_input.Deliver(m_ui.EditBoxes());
    m_mainThread.Drain();
    ++m_frameCount;
    IScene* scene = m_app.Scene();
    // Without a scene or with the loop stopped, the frame still counts and time, input and
    // callbacks go on, so a callback can restart the loop. No record frame is started, so
    // FrameCount() can exceed the renderer's frames.
    if (!scene || !m_app.FrameLoopRunning()) continue;
    scene->OnUpdate(static_cast<float>(dt));
    m_renderer.BeginFrame();
    scene->OnRender(m_renderer, Mat4::Identity(), 0);
  }
  return ran;
}

void FakePlatform::Touch(TouchPhase phase, int id, float x, float yDown) {
  FakeInput::Event event;
  event.kind = FakeInput::Event::Kind::Touch;
  event.phase = phase;
  event.touch.id = id;
  // Flips to y up with the window height at queueing time: y 100 in a 720 high window becomes 620.
  event.touch.location = {x, m_app.WindowSize().h - yDown};
  m_input.Queue(event);
}

// Both events arrive in the same Step(), before the scene updates, so no frame sees the finger
// held down.
void FakePlatform::Tap(float x, float yDown) {
  Touch(TouchPhase::Began, 0, x, yDown);
  Touch(TouchPhase::Ended, 0, x, yDown);
}

void FakePlatform::Key(int code, bool down) {
  FakeInput::Event event;
  event.kind = FakeInput::Event::Kind::Key;
  event.code = code;
  event.down = down;
  m_input.Queue(event);
}

void FakePlatform::KeyPress(int code) {
  Key(code, true);
  Key(code, false);
}

void FakePlatform::Wheel(float notches) {
  FakeInput::Event event;
  event.kind = FakeInput::Event::Kind::Wheel;
  event.wheel = -notches;
  m_input.Queue(event);
}

void FakePlatform::AddImage(const std::string& path, int w, int h, PixelFormat format, bool premultiplied) {
  m_textures.Register(path, {w, h, format, premultiplied});
  std::string full = m_files->Resolve(path);
  // A file already in place keeps its content.
  if (!full.empty() && !m_files->Exists(path)) {
    std::error_code ec;
    fs::create_directories(fs::path(full).parent_path(), ec);
    m_files->WriteAll(full, "", 0);
  }
}

void FakePlatform::SetAudioAvailable(bool available) {
  m_audioAvailable = available;
  Install();
}

// Null brings back the built-in fake. The client is not owned and must stay alive while it is
// installed.
void FakePlatform::UseHttpClient(IHttpClient* client) {
  m_httpInUse = client ? client : m_http.get();
  Install();
}

namespace {
std::string WriteUnder(PosixFileSystem& files, const std::string& dir, const std::string& relative,
                       const std::string& content) {
  // Joined without a separator, so dir has to end with a slash.
  std::string full = dir + relative;
  std::error_code ec;
  fs::create_directories(fs::path(full).parent_path(), ec);
  files.WriteAll(full, content.data(), content.size());
  return full;
}
}  // namespace

std::string FakePlatform::WritePackageFile(const std::string& relative, const std::string& content) {
  return WriteUnder(*m_files, m_files->PackageDir(), relative, content);
}

std::string FakePlatform::WriteSaveFile(const std::string& relative, const std::string& content) {
  return WriteUnder(*m_files, m_files->WritableDir(), relative, content);
}

std::string FakePlatform::ReadText(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!m_files->ReadAll(path, bytes)) return "";
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support
