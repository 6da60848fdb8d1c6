/*
 * Keeps one texture per picture, keyed by its full path where it has one, and can have pictures
 * decoded on worker threads before they are needed. decodeAhead resolves names and queues their
 * paths in AheadDecoder; addImage later takes the decoded pixels and makes the texture on the
 * calling thread. The threads share only the decoder's queue and jobs, under its mutex. The
 * texture map has no lock, so the cache itself must be used from one thread. A failed picture is
 * stored as the placeholder and not tried again until its entry is removed.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

// Decodes files (full paths) on worker threads. The workers see only this object's queue
// and results, under its mutex, and call nothing but Texture::decodeFile.
class TextureCache::AheadDecoder {
public:
    ~AheadDecoder() { cancel(); }

    bool has(const std::string& path) const {
        std::lock_guard lock(mutex_);
        return jobs_.contains(path);
    }
    size_t pending() const {
        std::lock_guard lock(mutex_);
        return jobs_.size();
    }

    void add(const std::vector<std::string>& paths) {
        if (paths.empty()) return;
        std::lock_guard lock(mutex_);
        for (const std::string& path : paths) {
            if (jobs_.contains(path)) continue;
            jobs_[path] = Job{};
            queue_.push_back(path);
        }
        // Finished threads count in workers_ until they are joined, so they are cleared first or
        // they would take the places of new ones.
        joinFinishedLocked();
        // At most 3 workers, one fewer than the cores and no more than the queued paths: 5 paths
        // give 3 workers on 8 cores and 1 on 2 cores. hardware_concurrency() may return 0, which
        // the floor of 2 turns into one worker.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const size_t wanted = std::min<size_t>({3, cores - 1, queue_.size()});
        while (workers_.size() < wanted)
            workers_.emplace_back([this] { work(); });
    }

    // The picture of `path` if it was asked for ahead: waits while a worker decodes it,
    // decodes it here when none has started on it.
    std::optional<DecodedPicture> take(const std::string& path) {
        std::unique_lock lock(mutex_);
        auto it = jobs_.find(path);
        if (it == jobs_.end()) return std::nullopt;
        if (it->second.state == State::Queued) {
            // The queue entry and the job both go before the unlock, so no worker can pick up the
            // same path while it is decoded here.
            std::erase(queue_, path);
            jobs_.erase(it);
            lock.unlock();
            return Texture::decodeFile(path);
        }
        done_.wait(lock, [&] { return jobs_.at(path).state == State::Done; });
        // The wait released the mutex, and a job added meanwhile may have rehashed the map and
        // invalidated the iterator.
        it = jobs_.find(path);
        DecodedPicture picture = std::move(it->second.picture);
        jobs_.erase(it);
        if (jobs_.empty()) joinFinishedLocked();
        return picture;
    }

    // The threads are joined with the mutex free, because a worker needs it to store its picture
    // and to end. Emptying the queue first lets each one stop after the picture in hand.
    void cancel() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            queue_.clear();
            workers.swap(workers_);
        }
        for (std::thread& w : workers)
            w.join();
        std::lock_guard lock(mutex_);
        jobs_.clear();
        finished_.clear();
    }

private:
    enum class State { Queued, Decoding, Done };
    struct Job {
        State state = State::Queued;
        DecodedPicture picture;
    };

    // Ends when the queue is empty instead of sleeping. The last look at the queue and the note in
    // finished_ happen under one hold of the mutex, so add() never counts on a worker that will
    // not look again.
    void work() {
        std::unique_lock lock(mutex_);
        while (!queue_.empty()) {
            std::string path = std::move(queue_.front());
            queue_.pop_front();
            jobs_.at(path).state = State::Decoding;
            lock.unlock();
            DecodedPicture picture = Texture::decodeFile(path);
            lock.lock();
            // cancel() may have dropped the job meanwhile.
            auto it = jobs_.find(path);
            if (it != jobs_.end()) {
                it->second.picture = std::move(picture);
                it->second.state = State::Done;
            }
            done_.notify_all();
        }
        finished_.push_back(std::this_thread::get_id());
    }

    // Joins the workers that ran out of work (each ends right after noting itself).
    void joinFinishedLocked() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (std::ranges::find(finished_, it->get_id()) != finished_.end()) {
                std::erase(finished_, it->get_id());
                // Joining under the mutex cannot deadlock: the worker noted itself while holding
                // it, has let go since and does not need it again.
                it->join();
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Job> jobs_;
    std::vector<std::thread> workers_;
    std::vector<std::thread::id> finished_;
};

TextureCache::TextureCache() : ahead_(std::make_unique<AheadDecoder>()) {}

TextureCache& TextureCache::instance() {
    static TextureCache* cache = [] {
        auto* c = new TextureCache();  // textures may die after main
        // No worker may still be decoding while the process takes its libraries down.
        std::atexit([] { TextureCache::instance().cancelDecodes(); });
        return c;
    }();
    return *cache;
}

void TextureCache::decodeAhead(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        std::string key = keyFor(name);
        if (textures_.contains(key) || ahead_->has(key)) continue;
        // keyFor returns the name unchanged both when nothing was found and when it already is the
        // full path; the file check tells the two apart.
        if (key == name && !FileUtils::isFile(key)) continue;  // addImage logs it
        if (std::ranges::find(paths, key) == paths.end()) paths.push_back(key);
    }
    if (paths.empty()) return;
    Texture::prepareDecoding();
    ahead_->add(paths);
}

size_t TextureCache::pendingDecodes() const {
    return ahead_->pending();
}

void TextureCache::cancelDecodes() {
    ahead_->cancel();
}

std::string TextureCache::keyFor(const std::string& name) const {
    // Two names of one file share a texture.
    std::string full = files().fullPathFor(name);
    return full.empty() ? name : full;
}

Texture* TextureCache::addImage(const std::string& name) {
    std::string key = keyFor(name);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    Texture* t = nullptr;
    if (std::optional<DecodedPicture> ahead = ahead_->take(key)) {
        if (!ahead->ok()) {
            logErrorOnce("texture-decode:" + name, "picture '%s' cannot be decoded: %s",
                         name.c_str(), ahead->error.c_str());
        }
        t = Texture::createFromDecoded(key, std::move(*ahead));
    } else if (key != name || FileUtils::isFile(key)) {
        t = Texture::createFromFile(key);
    }
    if (t == nullptr) {
        logErrorOnce("texture:" + name, "picture '%s' is missing or unreadable", name.c_str());
        t = Texture::placeholder();
    }
    textures_[key] = t;
    return t;
}

Texture* TextureCache::addImage(const std::string& name, const TextureParams& params) {
    Texture* t = addImage(name);
    if (!t->isPlaceholder()) {
        t->setRepeat(params.repeat);
        t->setLinearFilter(params.linear);
    }
    return t;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (texture == nullptr) {
        logError("addTexture '%s': the texture is null", name.c_str());
        return;
    }
    // Replaces a texture already under that key. A name that resolves to a file is stored under
    // the full path, so addImage of that picture then answers with this texture.
    textures_[keyFor(name)] = texture;
}

Texture* TextureCache::getTexture(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(const std::string& name) {
    textures_.erase(keyFor(name));
}

// One texture can sit under several keys, for instance when added under two names, so the whole
// map is searched.
void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(textures_, [&](const auto& kv) { return kv.second.get() == texture; });
}

void TextureCache::removeAll() {
    cancelDecodes();
    textures_.clear();
}

// Sums over entries, so a texture stored under two names counts twice.
size_t TextureCache::decodedBytes() const {
    size_t total = 0;
    for (const auto& [name, texture] : textures_)
        total += texture->decodedBytes();
    return total;
}

size_t TextureCache::heldBytes() const {
    size_t total = 0;
    for (const auto& [name, texture] : textures_)
        if (texture->holdsPixels()) total += texture->decodedBytes();
    return total;
}

}  // namespace eng
