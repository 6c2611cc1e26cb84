#pragma once
// The busy cursor for as long as it lives (long loads, reports, backups,
// exports), also when the work ends by an error.

class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
