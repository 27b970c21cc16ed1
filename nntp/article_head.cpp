#include "nntp/article.h"

#include "core/config.h"

namespace {

// The board as the first entry of Path: its main address in the gateway form.
std::string path_identity()
{
    NetAddress own;
    if (!config.addresses.empty()) {
        const NodeAddress& a = config.addresses.front();
        own.zone = a.zone;
        own.net = a.net;
        own.node = a.node;
        own.point = a.point;
        own.domain = a.domain;
    }
    return ftn_host_name(own);
}

}  // namespace

std::string article_head(const NntpGroup& group, const ArticleFacts& facts, std::string_view references)
{
    std::string head;
    head.reserve(512 + facts.extra.size());
    head += "Path: " + path_identity() + "!not-for-mail\r\n";
    head += "From: " + facts.from + "\r\n";
    head += "Newsgroups: " + group.name + "\r\n";
    head += "Subject: " + facts.subject + "\r\n";
    head += "Date: " + facts.date + "\r\n";
    head += "Message-ID: " + facts.message_id + "\r\n";
    if (!references.empty()) {
        head += "References: ";
        head += references;
        head += "\r\n";
    }
    head += "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 8bit\r\n";
    head += facts.extra;
    return head;
}
