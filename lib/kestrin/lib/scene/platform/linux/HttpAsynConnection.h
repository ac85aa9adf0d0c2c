#pragma once
// An asynchronous HTTP request on libcurl. Its work and its delegate steps run on the thread
// that pumps it (runOnce), as a run loop would deliver them; the owner polls `finish` and then
// reads the response. Server certificates are always verified: against the system's anchors, or,
// with an SSL file, against that certificate from the application's resources.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sg {

class HttpAsynConnection {
public:
    struct Request {
        std::string url;
        std::string method = "GET";
        std::vector<std::string> headers;  // "Name: value"
        std::string body;
        long timeoutSeconds = 60;
    };

    HttpAsynConnection();
    ~HttpAsynConnection();
    HttpAsynConnection(const HttpAsynConnection&) = delete;
    HttpAsynConnection& operator=(const HttpAsynConnection&) = delete;

    // Starts the request; false (with `finish` set and an error) when it cannot start.
    bool startRequest(const Request& request);
    // Moves the transfer on, waiting up to the given time for the network.
    void runOnce(int waitMilliseconds);

    std::string srcURL;
    // Certificate file name (without ".der") among the application's resources.
    std::string sslFile;
    std::map<std::string, std::string> responseHeader;
    std::vector<uint8_t> responseData;
    int64_t getDataTime = 0;
    int64_t responseCode = 0;
    std::string statusString;
    std::string responseError;
    bool finish = false;

    // The standard reason phrase of a status code.
    static std::string statusText(int64_t code);
    // The PEM form of a DER certificate.
    static std::string derToPem(const std::vector<uint8_t>& der);

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onData(char* data, size_t size, size_t count, void* self);
    void didReceiveResponse();
    void didReceiveData(const char* data, size_t length);
    void didFailWithError(const std::string& error);
    void connectionDidFinishLoading();
    void cleanUp();

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    void* headerList_ = nullptr;
    std::map<std::string, std::string> pendingHeaders_;
    std::string requestBody_;
    std::string caPem_;
    bool responseSeen_ = false;
    bool cancelled_ = false;
};

}  // namespace sg
