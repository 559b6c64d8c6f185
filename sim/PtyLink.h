#pragma once

#include <string>

// A pseudo-terminal in raw mode, 9600 8N1, whose slave is reachable through a symbolic link.
// The simulator keeps the slave open itself, so a host that closes and reopens the link
// never makes the line hang up. The link is removed again on destruction.
class TPtyLink {
public:
    // Throws TQuillonError with the reason when the terminal or the link cannot be made.
    // An existing symbolic link at linkPath is replaced; any other file is left alone.
    explicit TPtyLink(std::string linkPath);
    ~TPtyLink();
    TPtyLink(const TPtyLink&) = delete;
    TPtyLink& operator=(const TPtyLink&) = delete;

    int MasterFd() const { return Master; }
    const std::string& LinkPath() const { return LinkName; }
    const std::string& SlavePath() const { return SlaveName; }

private:
    void OpenMaster();
    void OpenSlave();
    void MakeLink();
    void Close();

    std::string LinkName;
    std::string SlaveName;
    int Master = -1;
    int Slave = -1;
    bool Linked = false;
};
