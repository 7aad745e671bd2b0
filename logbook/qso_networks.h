// What the QSO form hands to the spot networks when it exports a contact: a
// DX spot to the cluster and the contact to the spot server. The spots
// subsystem implements it; `NullQsoNetworks` has no link.
#pragma once

#include <string>

namespace zirko {

class QsoNetworks {
 public:
  virtual ~QsoNetworks() = default;
  virtual bool ClusterConectado() const = 0;  // WinsockCluster in state 7
  // A DX spot of a logged contact; false when it was not sent (link down).
  virtual bool EnviarSpotCluster(const std::string& indicativo, const std::string& khz,
                                 const std::string& comentario) = 0;
  // Message "006": a logged contact; false when it could not be queued.
  virtual bool AnunciarQSO(const std::string& indicativo, const std::string& nombre, const std::string& qth,
                           const std::string& locator) = 0;
};

class NullQsoNetworks : public virtual QsoNetworks {
 public:
  bool ClusterConectado() const override { return false; }
  bool EnviarSpotCluster(const std::string&, const std::string&, const std::string&) override { return false; }
  bool AnunciarQSO(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return false;
  }
};

}  // namespace zirko
